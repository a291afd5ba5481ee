#!/usr/bin/env bash
# Checks every include line of src/ against the layers of cmake/layers.txt: a file may include
# its own layer and the layers its line names, nothing else. Toolkit headers (GTK, GLib, gio,
# WebKit, PulseAudio, libsecret) belong to src/framework and src/platform/linux alone, and so do
# POSIX headers (unistd.h, fcntl.h, sys/*.h, pwd.h, dlfcn.h, ...): everything else reaches the
# system through the interfaces of src/platform. Names each offending file:line and fails when
# there is one.
set -euo pipefail
cd "$(dirname "$0")/.."

awk '
  FNR == NR {
    if ($0 ~ /^[ \t]*(#|$)/) next
    split($0, parts, ":")
    layer = parts[1]
    n = split(parts[2], deps, " ")
    layers[layer] = 1
    for (i = 1; i <= n; i++) allowed[layer, deps[i]] = 1
    next
  }
  # The layer of a path below src/: the longest layer folder it lies in.
  function layer_of(path,    l, best) {
    best = ""
    for (l in layers) {
      if (index(path, l "/") == 1 && length(l) > length(best)) best = l
    }
    return best
  }
  BEGIN {
    posix_header = "<(unistd|fcntl|pwd|grp|spawn|signal|dirent|poll|dlfcn|execinfo|termios|" \
                   "pthread|sched|semaphore|netdb|syslog|glob|fnmatch|wordexp|libgen|utime|" \
                   "mqueue|ifaddrs|iconv|(sys|netinet|arpa|net)/[a-z_/]+)[.]h>"
  }
  FNR == 1 {
    file = FILENAME
    sub(/^src\//, "", file)
    from = layer_of(file)
  }
  /^[ \t]*#[ \t]*include/ {
    if (match($0, /"[^"]+\/[^"]+"/)) {
      path = substr($0, RSTART + 1, RLENGTH - 2)
      to = layer_of(path)
      if (to == "" || to == from || (from, "*") in allowed || (from, to) in allowed) next
      printf "%s:%d: %s may not include %s (\"%s\")\n", FILENAME, FNR, from, to, path
      bad++
    } else if (from != "framework" && from != "platform/linux" &&
               match($0, /<(gtk|gdk|glib|gio|gobject|webkit2|JavaScriptCore|jsc|pulse|libsecret)[\/.]/)) {
      printf "%s:%d: a toolkit header in %s (only framework and platform/linux see those)\n",
             FILENAME, FNR, from
      bad++
    } else if (from != "framework" && from != "platform/linux" && match($0, posix_header)) {
      printf "%s:%d: a POSIX header in %s (only framework and platform/linux see those)\n",
             FILENAME, FNR, from
      bad++
    }
  }
  END {
    if (bad) {
      printf "check_includes: %d includes break the layers of cmake/layers.txt\n", bad
      exit 1
    }
  }
' cmake/layers.txt $(find src -name '*.cpp' -o -name '*.hpp' | sort)
