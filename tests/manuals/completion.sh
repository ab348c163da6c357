#!/usr/bin/env bash
# The shell completions of both programs: bash offers the commands, a command's options and the
# values an option takes (the same names --help states), and the files an argument takes; zsh
# loads the completion functions, registers them for the programs, and completes typed words.
# Usage: completion.sh BUILD_DIR   (exit 77, skipped, when bash is too old for it)
set -uo pipefail
build=$(cd "$1" && pwd)  # absolute: the zsh run works in a folder of its own
completions=$build/manuals/bash-completion/completions
zsh_functions=$build/manuals/zsh/site-functions
failures=0
checks=0

if ((BASH_VERSINFO[0] < 4)); then
  echo "bash 4 or later is needed: skipped"
  exit 77
fi

# shellcheck source=/dev/null
source "$completions/zenora" && source "$completions/ombralwin" || { echo "cannot source the completions"; exit 1; }

# Completes the words as typed (the last one being completed) and prints the offers, one a line.
offers() {
  COMP_WORDS=("$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  "_${COMP_WORDS[0]}" 2>/dev/null
  printf '%s\n' "${COMPREPLY[@]}" | sort
}

# expect NAME "WANTED OFFERS, one a line" WORDS...: the offers must be exactly those.
expect() {
  local name=$1 wanted=$2
  shift 2
  local got
  got=$(offers "$@")
  checks=$((checks + 1))
  if [[ $got != "$(printf '%s\n' "$wanted" | sed '/^$/d' | sort)" ]]; then
    echo "FAIL $name: completing '$*' offers:"
    printf '  %s\n' "$got"
    echo "  wanted:"
    printf '  %s\n' "$wanted"
    failures=$((failures + 1))
  fi
}

# The names --help states for an option: "one of a, b, c, or ..." / "a, b or c" after the "; ".
help_names() {
  "$build/$1/$1" "$2" --help | tr '\n' ' ' | tr -s ' ' | grep -o -- "$3 [A-Z]* [^;]*; [^;]*" | sed 's/.*; //'
}

lens_names=$(help_names zenora process --lens | sed 's/^one of //; s/, or poly.*//' | tr -d ' ' | tr ',' '\n')
lens_names=$(printf '%s\npoly:\n' "$lens_names")
[[ $(wc -l <<<"$lens_names") -ge 5 ]] || { echo "FAIL: --help names no lenses"; failures=$((failures + 1)); }

expect "a command from its start" "process" zenora pr
expect "every command" "$(printf '%s\n' process transects canopy batch light --help --version)" zenora ""
expect "ombralwin's commands from their start" "$(printf '%s\n' process process-segments)" ombralwin pro
expect "an option from its start" "$(printf '%s\n' --lens --lens-fov --level)" zenora process --le
expect "the lens names" "$lens_names" zenora process --lens ""
expect "the lens names after --lens=" "$lens_names" zenora process --lens = ""
expect "the lens names from their start" "$(printf '%s\n' equidistant equisolid)" zenora canopy photo.jpg --lens equi
expect "the plot kinds" "$(printf '%s\n' ppfd f w-omega histogram)" ombralwin plot a.omb --kind ""
expect "the batch file types" "$(printf '%s\n' jpg bmp tga)" zenora batch photos --type ""
expect "the sky models" "$(printf '%s\n' uoc soc)" zenora light a.jpg --sky ""
expect "the chart kinds" "$(printf '%s\n' histogram gap-fraction thresholds)" zenora process a.jpg --chart ""
expect "the threshold methods" "$(printf '%s\n' otsu ridler)" zenora process a.jpg --threshold ""
expect "camera names with blanks" "$(printf '%s\n' 'CoolPix\ 5000' 'CoolPix\ 5700')" \
  zenora process --camera 'CoolPix\ 5'
expect "camera names, typed unescaped" "$(printf '%s\n' 'CoolPix\ 5000' 'CoolPix\ 5700')" \
  zenora process --camera 'CoolPix 5' 
expect "nothing for a number" "" zenora process --rings ""
expect "an option only its command has" "--reverse" ombralwin copy a.omb --rev
expect "no option of another command" "" ombralwin info --rev

# Files: the argument's types, folders to go into, and any file for a file option.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/sub"
touch "$scratch/a.jpg" "$scratch/B.PNG" "$scratch/c.omb" "$scratch/d.txt" "$scratch/OmbralWin.zen"
cd "$scratch" || exit 1
expect "photographs and folders" "$(printf '%s\n' a.jpg B.PNG sub)" zenora process ""
expect "photographs after a value option" "$(printf '%s\n' a.jpg B.PNG sub)" zenora process --rings 5 ""
expect "transect files" "$(printf '%s\n' c.omb sub)" ombralwin process ""
expect "exchange files" "$(printf '%s\n' OmbralWin.zen sub)" ombralwin series ""
expect "a folder" "sub" zenora batch ""
expect "no second argument" "" zenora process a.jpg ""
expect "any file for a file option" "$(printf '%s\n' a.jpg B.PNG c.omb d.txt OmbralWin.zen sub)" \
  zenora process a.jpg --results ""
cd - >/dev/null || exit 1

# zsh: the functions parse, and compinit registers them for the programs through #compdef.
if command -v zsh >/dev/null; then
  for program in zenora ombralwin; do
    checks=$((checks + 1))
    if ! zsh -n "$zsh_functions/_$program"; then
      echo "FAIL: zsh cannot parse _$program"
      failures=$((failures + 1))
    fi
    checks=$((checks + 1))
    registered=$(ZDOTDIR=$scratch zsh -f -c "fpath=($zsh_functions \$fpath); autoload -Uz compinit; compinit -u -D;
      print -r -- \${_comps[$program]}; autoload +X _$program && whence -w _$program" 2>&1)
    if [[ $registered != "_$program"$'\n'"_$program: function" ]]; then
      echo "FAIL: zsh does not register _$program for $program: $registered"
      failures=$((failures + 1))
    fi
  done
  # Completing as typed, in a folder of one photograph and one transect file.
  mkdir "$scratch/zsh" && touch "$scratch/zsh/a.jpg" "$scratch/zsh/c.omb"
  typed=$(zsh -f "$(dirname "$0")/zsh_completion.zsh" "$zsh_functions" "$scratch/zsh" 2>&1)
  echo "$typed" | grep -v ' passed, .* failed$'
  if [[ $typed =~ ([0-9]+)\ passed,\ ([0-9]+)\ failed ]]; then
    checks=$((checks + BASH_REMATCH[1] + BASH_REMATCH[2]))
    failures=$((failures + BASH_REMATCH[2]))
  elif [[ $typed != *skipped* ]]; then
    echo "FAIL: the zsh completion run ended without its count"
    checks=$((checks + 1))
    failures=$((failures + 1))
  fi
else
  echo "zsh is not installed (scripts/install-deps installs it): its checks skipped"
fi

echo "$((checks - failures)) passed, $failures failed"
((failures == 0))
