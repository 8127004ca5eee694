#!/bin/sh
# A foreign child for the tests of the frame objects, acting on files of its current folder:
#
#   file_child.sh keep ... LAST    copies the file its last parameter names to received.cfg and
#                                  writes its parameters, one line, to received.txt
#   file_child.sh remove NAME      deletes the file NAME
#   file_child.sh spoil            gives every .tmp file a header that promises 1001 rows
#
# It ends with exit code 0.
case "$1" in
  keep)
    for last; do :; done
    cp -- "$last" received.cfg
    echo "$*" >received.txt
    ;;
  remove) rm -f -- "$2" ;;
  spoil) for f in *.tmp; do printf '\350\003\120\000' >"$f"; done ;;
esac
exit 0
