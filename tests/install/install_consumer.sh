#!/usr/bin/env bash
# install_consumer.sh BUILD_DIR SOURCE_DIR CXX WORK_DIR
# Installs BUILD_DIR into a prefix under WORK_DIR, checks that it holds the public headers only,
# all under include/velkarn and each whole by itself, that toolkit.h brings in the toolkit,
# that none includes a curses header, configures and builds examples/menu_demo,
# examples/contacts, examples/todo and a program that sets no C++ standard (no_standard_consumer)
# against it, and checks that each, run without a terminal, fails with a one-line reason.
set -euo pipefail
build_dir=$1 source_dir=$2 cxx=$3 work_dir=$4

rm -rf "$work_dir"
mkdir -p "$work_dir"
prefix=$work_dir/prefix
consumer=$work_dir/menu_demo

# shellcheck source=tests/install/run_logged.sh
source "$(dirname "$0")/run_logged.sh"
# shellcheck source=tests/install/refuses_without_terminal.sh
source "$(dirname "$0")/refuses_without_terminal.sh"

run_logged "$work_dir/install.log" cmake --install "$build_dir" --prefix "$prefix"
for file in include/velkarn/platform/terminal/terminal.h include/velkarn/toolkit/menus/menu_bar.h \
            include/velkarn/toolkit/screen/key_command.h bin/demoshell bin/helpbuild \
            share/man/man1/demoshell.1 share/man/man1/helpbuild.1 share/man/man5/velkarn.hlp.5; do
  if [[ ! -f $prefix/$file ]]; then
    echo "not installed: $file" >&2
    exit 1
  fi
done
# Only the libraries' public headers: no header internal to a library, none of the programs'.
for file in include/velkarn/platform/files/file_system_access.h \
            include/velkarn/platform/text/cp437.h include/velkarn/platform/core/key_decoder.h \
            include/velkarn/platform/terminal/presenter.h \
            include/velkarn/toolkit/screen/clipped_text.h include/velkarn/shell \
            include/velkarn/helpbuild; do
  if [[ -e $prefix/$file ]]; then
    echo "installed, but internal: $file" >&2
    exit 1
  fi
done
# Every header is under include/velkarn: the project's folders (platform/, toolkit/) are not
# names of their own in a consumer's include path.
outside=$(cd "$prefix/include" && find . -mindepth 1 -maxdepth 1 ! -name velkarn)
if [[ -n $outside ]]; then
  echo "installed beside include/velkarn:" $outside >&2
  exit 1
fi
# The installed headers are whole without the source tree: each compiles with the prefix's
# include directory alone, included as a consumer does (<velkarn/toolkit/...>).
while IFS= read -r header; do
  printf '#include <%s>\n' "$header" >"$work_dir/header_probe.cpp"
  run_logged "$work_dir/header_probe.log" \
    "$cxx" -std=c++20 -fsyntax-only -I"$prefix/include" "$work_dir/header_probe.cpp"
done < <(cd "$prefix/include" && find . -name '*.h' | sed 's|^\./||' | sort)
# ncursesw is the terminal back end's own affair: no installed header includes a curses or
# terminfo header, so that a consumer needs none of its flags to compile.
if grep -rlE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](n?curses[a-z]*/)?(n?curses|term|terminfo)\.h[>"]' \
     "$prefix/include"; then
  echo "installed headers above include a curses header" >&2
  exit 1
fi
# toolkit.h alone brings in every other installed toolkit header and the platform's console,
# terminal start and run-time error, and a program naming operations of each compiles with it.
whole=velkarn/toolkit/toolkit.h
printf '#include <%s>\n' "$whole" >"$work_dir/whole_probe.cpp"
run_logged "$work_dir/whole_probe.log" \
  "$cxx" -std=c++20 -M -I"$prefix/include" -o "$work_dir/whole_probe.deps" \
  "$work_dir/whole_probe.cpp"
included=$(tr -s ' \\' '\n\n' <"$work_dir/whole_probe.deps" | sed -n "s|^$prefix/include/||p" | sort -u)
while IFS= read -r header; do
  if ! grep -qx "$header" <<<"$included"; then
    echo "$whole does not bring in $header" >&2
    exit 1
  fi
done < <( (cd "$prefix/include" && find velkarn/toolkit -name '*.h' ! -path "$whole";
           printf '%s\n' velkarn/platform/core/console.h velkarn/platform/terminal/terminal.h \
                          velkarn/platform/base/runtime_error.h) | sort)
cat >"$work_dir/whole_program.cpp" <<'PROGRAM'
#include <velkarn/toolkit/toolkit.h>

#include <string>

int main() {
  using namespace velkarn;
  std::string why;
  if (!platform::terminal::StartTerminal(why)) platform::RunTimeError(platform::ErrorCode::PathNotFound, why);
  toolkit::InitToolkit();
  toolkit::SetUpToolkitMenus();
  toolkit::ClearPendingCommand();
  toolkit::DefineStandardWindows();
  toolkit::OpenWindow(*toolkit::ErrorWindow);
  platform::WriteText("text");
  toolkit::GoodBeep();
  toolkit::CloseWindow(*toolkit::ErrorWindow);
  platform::Halt(0);
}
PROGRAM
run_logged "$work_dir/whole_program.log" \
  "$cxx" -std=c++20 -fsyntax-only -I"$prefix/include" "$work_dir/whole_program.cpp"

if [[ -z $(find "$prefix" -name VelkarnToolkitConfigVersion.cmake) ]]; then
  echo "no package version file under $prefix" >&2
  exit 1
fi

run_logged "$work_dir/configure.log" \
  cmake -S "$source_dir/examples/menu_demo" -B "$consumer" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_PREFIX_PATH="$prefix"
run_logged "$work_dir/build.log" cmake --build "$consumer"

binary=$consumer/menu_demo
# The example's help, written by the installed helpbuild: a header record and three topics.
if [[ $(stat -c %s "$consumer/velkarn.hlp" 2>/dev/null) -ne $((5 * 286)) ]]; then
  echo "the example's velkarn.hlp is missing or not five records" >&2
  exit 1
fi
if [[ ! -x $binary ]]; then
  echo "no example binary at $binary" >&2
  exit 1
fi

refuses_without_terminal "$work_dir" menu_demo "$binary"

# The contacts example, built the same way: its help written by the installed helpbuild, and the
# program refusing to start without a terminal.
contacts=$work_dir/contacts
run_logged "$work_dir/contacts_configure.log" \
  cmake -S "$source_dir/examples/contacts" -B "$contacts" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_PREFIX_PATH="$prefix"
run_logged "$work_dir/contacts_build.log" cmake --build "$contacts"
if [[ ! -s $contacts/contacts.hlp || ! -x $contacts/contacts ]]; then
  echo "the contacts example's program or help file is missing" >&2
  exit 1
fi
refuses_without_terminal "$work_dir" contacts "$contacts/contacts"

# The to-do example, built the same way, refusing to start without a terminal before it touches
# the file it was given.
todo=$work_dir/todo
run_logged "$work_dir/todo_configure.log" \
  cmake -S "$source_dir/examples/todo" -B "$todo" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_PREFIX_PATH="$prefix"
run_logged "$work_dir/todo_build.log" cmake --build "$todo"
status=0
"$todo/todo" "$work_dir/tasks.txt" </dev/null >"$work_dir/stdout.txt" 2>"$work_dir/stderr.txt" ||
  status=$?
if [[ $status -eq 0 || $(cat "$work_dir/stderr.txt") != "todo: standard input is not a terminal" ||
      -e $work_dir/tasks.txt ]]; then
  echo "expected todo without a terminal to fail with one line of reason, got $status:" >&2
  cat "$work_dir/stderr.txt" >&2
  exit 1
fi
echo "todo exited $status: $(cat "$work_dir/stderr.txt")"

# A program that sets no C++ standard of its own, on VelkarnToolkit::VelkarnToolkit alone: the
# package's targets bring C++20 and the terminal back end.
plain=$work_dir/no_standard_consumer
run_logged "$work_dir/no_standard_configure.log" \
  cmake -S "$source_dir/tests/install/no_standard_consumer" -B "$plain" -G Ninja \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_PREFIX_PATH="$prefix"
run_logged "$work_dir/no_standard_build.log" cmake --build "$plain"
refuses_without_terminal "$work_dir" no_standard_consumer "$plain/no_standard_consumer"
