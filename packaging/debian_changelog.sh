#!/bin/sh
# Writes the project's NEWS as a Debian changelog, compressed as Debian
# keeps it: debian_changelog.sh NEWS MAINTAINER OUT.gz
# NEWS holds one entry per release, newest first: a line
# "palmaker VERSION (YYYY-MM-DD)", then the entry's text, indented.
set -eu
news=$1
maintainer=$2
out=$3

LC_ALL=C awk -v maintainer="$maintainer" '
  function finish() {
    if (version == "") return
    while (n > 0 && lines[n] == "") n--
    if (entries++) print ""
    print "palmaker (" version ") unstable; urgency=medium"
    print ""
    for (i = 1; i <= n; i++) print lines[i]
    print ""
    command = "date -u -R -d " day
    command | getline stamp
    close(command)
    print " -- " maintainer "  " stamp
  }
  /^palmaker [0-9][0-9.]* \([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]\)$/ {
    finish()
    version = $2
    day = substr($3, 2, 10)
    n = 0
    next
  }
  version == "" && NF { print FILENAME ": text before the first release line" > "/dev/stderr"; exit 1 }
  n > 0 || NF { lines[++n] = $0 }
  END {
    finish()
    if (!entries) { print FILENAME ": no line \"palmaker VERSION (DATE)\"" > "/dev/stderr"; exit 1 }
  }' "$news" >"$out.tmp"
gzip -9n <"$out.tmp" >"$out"
rm -f "$out.tmp"
