#!/usr/bin/env bash
# The monkey's command line: --help prints the usage and exits 0; a wrong
# argument prints the usage and exits 2 without running a single event.
set -u
monkey="$1"
status=0

out="$("$monkey" --help)"
code=$?
if [ "$code" -ne 0 ]; then echo "--help: exit status $code, expected 0"; status=1; fi
case "$out" in
  usage:\ vardelhold-monkey*) ;;
  *) echo "--help: printed \"$out\", expected the usage"; status=1 ;;
esac

for args in "--frobnicate" "--seed" "--seed x" "--events -5" "--seed 3 extra"; do
  # shellcheck disable=SC2086
  err="$("$monkey" $args 2>&1 >/dev/null)"
  code=$?
  if [ "$code" -ne 2 ]; then echo "$args: exit status $code, expected 2"; status=1; fi
  case "$err" in
    *"usage: vardelhold-monkey"*) ;;
    *) echo "$args: printed \"$err\" on stderr, expected the usage"; status=1 ;;
  esac
done
exit $status
