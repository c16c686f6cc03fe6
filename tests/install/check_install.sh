#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks that a desktop finds everything there:
# the program, its menu entry, its icon, the about page its maker's label opens and the
# manual in English and Russian.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null

fail=0
for file in bin/metal-calculator \
            share/applications/metal-calculator.desktop \
            share/icons/hicolor/scalable/apps/metal-calculator.svg \
            share/metal-calculator/about.html \
            share/metal-calculator/LICENSE \
            share/man/man1/metal-calculator.1.gz \
            share/man/ru/man1/metal-calculator.1.gz; do
  if [[ ! -f "$prefix/$file" ]]; then
    echo "missing after install: $file"
    fail=1
  fi
done
[[ -x "$prefix/bin/metal-calculator" ]] || { echo "the program is not executable"; fail=1; }

desktop-file-validate "$prefix/share/applications/metal-calculator.desktop" || fail=1
grep -qx 'Name=Калькулятор металлопроката' "$prefix/share/applications/metal-calculator.desktop" \
  || { echo "the menu entry has the wrong name"; fail=1; }
grep -q 'Версия' "$prefix/share/metal-calculator/about.html" || { echo "the about page has no version"; fail=1; }
if grep -q '@PROJECT_VERSION@' "$prefix/share/metal-calculator/about.html"; then
  echo "the about page's version was not filled in"
  fail=1
fi
# The manual in both languages: the Russian page under ru/ is the one `man -L ru` finds.
zgrep -q '^\.SH DESCRIPTION' "$prefix/share/man/man1/metal-calculator.1.gz" \
  || { echo "the English manual page is not the English one"; fail=1; }
zgrep -q '^\.SH ОПИСАНИЕ' "$prefix/share/man/ru/man1/metal-calculator.1.gz" \
  || { echo "the Russian manual page is not the Russian one"; fail=1; }
if command -v man >/dev/null; then
  found=$(MANPATH="$prefix/share/man" man -L ru -w metal-calculator 2>/dev/null || true)
  [[ $found == "$prefix/share/man/ru/man1/metal-calculator.1.gz" ]] \
    || { echo "man -L ru finds \"$found\", not the Russian page"; fail=1; }
fi
exit $fail
