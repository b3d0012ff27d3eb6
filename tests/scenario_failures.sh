#!/usr/bin/env bash
# Each scenario here must fail, printing exactly its .expected text
# (FILE stands for the scenario's path) and exiting with status 1.
set -u
runner="$1"
dir="$2"
status=0
for scn in "$dir"/*.scn; do
  expected="${scn%.scn}.expected"
  out="$("$runner" "$scn")"
  code=$?
  want="$(sed "s#^FILE:#$scn:#" "$expected")"
  if [ "$code" -ne 1 ]; then
    echo "$scn: exit status $code, expected 1"
    status=1
  fi
  if [ "$out" != "$want" ]; then
    echo "$scn: output differs"
    echo "--- expected"; echo "$want"
    echo "--- got"; echo "$out"
    status=1
  fi
done
exit $status
