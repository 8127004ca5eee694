#!/bin/sh
# A foreign child for the tests of programs that start children: it writes lines ended by LF
# alone (one in Cyrillic), reads one line from its standard input and writes it back, and ends
# with the exit code it is told.
#
#   foreign_child.sh [CODE] [term | int | parent | background | flood]
#
# term, int: ends by that signal before reading; parent: sends its parent SIGINT and SIGQUIT;
# background: leaves a process running in the background (sleep) before reading; flood: writes
# lines of "x" without pause and never ends
echo "first line"
echo "вторая строка"
case "$2" in
  term) kill -TERM $$ ;;
  int) kill -INT $$ ;;
  parent) kill -INT $PPID; kill -QUIT $PPID ;;
  background) sleep 1000 </dev/null >/dev/null 2>&1 & ;;
  flood) while :; do echo x; done ;;
esac
read -r line
echo "read: $line"
exit "${1:-0}"
