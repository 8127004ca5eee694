#!/bin/sh
# A foreign child for the tests of the frame objects, acting on files of its current folder:
#
#   file_child.sh keep ... LAST    copies the file its last parameter names to received.cfg and
#                                  writes its parameters, one line, to received.txt
#   file_child.sh remove NAME      deletes the file NAME
#
# It ends with exit code 0.
case "$1" in
  keep)
    for last; do :; done
    cp -- "$last" received.cfg
    echo "$*" >received.txt
    ;;
  remove) rm -f -- "$2" ;;
esac
exit 0
