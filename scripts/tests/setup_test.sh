#!/bin/bash
# scripts/setup on machines it cannot change by itself: run as a user without
# sudo it says to run it as root and names the missing packages; through sudo
# (which drops the environment) apt-get still runs non-interactively; as root
# it needs no sudo. apt-get, sudo, id and dpkg-query are stand-ins that write
# down how they were called.
set -u
setup="$(cd "$(dirname "$0")/.." && pwd)/setup"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL ($case): $*"; failures=$((failures + 1)); }

# A machine where two of the packages are missing; the user's id and whether
# sudo exists vary by case.
machine() {  # uid, with sudo (yes/no)
  bin="$work/$case/bin"
  mkdir -p "$bin"
  for tool in grep env cat; do ln -s "$(command -v $tool)" "$bin/$tool"; done
  printf '#!/bin/bash\ncase "$*" in *qpdf*|*unzip*) exit 1;; esac\nprintf "install ok installed"\n' >"$bin/dpkg-query"
  printf '#!/bin/bash\necho %s\n' "$1" >"$bin/id"
  printf '#!/bin/bash\necho "apt-get $* DEBIAN_FRONTEND=${DEBIAN_FRONTEND:-unset} by=${RAN_BY:-self}" >>"%s/log"\n' \
    "$work/$case" >"$bin/apt-get"
  if [ "$2" = yes ]; then
    # Like sudo: the command runs with a reset environment.
    printf '#!/bin/bash\nexec /usr/bin/env -i PATH="$PATH" RAN_BY=sudo "$@"\n' >"$bin/sudo"
  fi
  chmod +x "$bin"/*
}
run() { PATH="$work/$case/bin" /bin/bash "$setup" >"$work/$case/out" 2>&1; }

case="a user without sudo"
machine 1000 no
if run; then fail "setup succeeded"; fi
grep -q "as root" "$work/$case/out" || fail "does not say to run it as root: $(cat "$work/$case/out")"
grep -q "qpdf" "$work/$case/out" && grep -q "unzip" "$work/$case/out" || fail "does not name the packages"
grep -q "command not found" "$work/$case/out" && fail "a shell error: $(cat "$work/$case/out")"
[ -e "$work/$case/log" ] && fail "apt-get ran"

case="a user with sudo"
machine 1000 yes
run || fail "setup failed: $(cat "$work/$case/out")"
[ "$(grep -c 'DEBIAN_FRONTEND=noninteractive by=sudo' "$work/$case/log" 2>/dev/null)" = 2 ] ||
  fail "apt-get not run non-interactively through sudo: $(cat "$work/$case/log" 2>/dev/null)"
grep -q "install -y -qq --no-install-recommends qpdf unzip" "$work/$case/log" || fail "not the missing packages"

case="root"
machine 0 no
run || fail "setup failed: $(cat "$work/$case/out")"
[ "$(grep -c 'DEBIAN_FRONTEND=noninteractive by=self' "$work/$case/log" 2>/dev/null)" = 2 ] ||
  fail "apt-get not run by root itself: $(cat "$work/$case/log" 2>/dev/null)"

[ "$failures" -eq 0 ] && echo "setup_test: all cases passed"
exit "$failures"
