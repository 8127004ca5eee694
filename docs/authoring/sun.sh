# A yellow sun with a light red rim on a light cyan sky, 200 x 140 pixels, in the 16 default
# colours: ImageMagick draws it without smoothing, netpbm writes it as a 16-colour PCX.
/usr/bin/convert -size 200x140 xc:'#55FFFF' +antialias -fill '#FFFF55' -stroke '#FF5555' \
    -strokewidth 3 -draw 'circle 100 70 100 30' ppm:- | ppmtopcx -stdpalette > sun.pcx
