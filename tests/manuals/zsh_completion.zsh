# zsh completes through the completion functions as a user's shell does: an interactive zsh on a
# pseudo-terminal loads them with compinit, the words are typed with a TAB, and what the line
# editor then shows must hold the offers (a unique offer is inserted: only its rest is shown).
# Usage: zsh -f zsh_completion.zsh SITE_FUNCTIONS_DIR SCRATCH_DIR
# Prints "N passed, M failed"; exits 77 without the zpty module.
zmodload zsh/zpty 2>/dev/null || { print "zsh has no zpty module: skipped"; exit 77 }
setopt extendedglob
functions_dir=$1
scratch=$2
integer passed=0 failed=0

# Reads the terminal until it has shown every pattern, as plain text without the line editor's
# escape sequences (10 s at most; the completions come in well under one). REPLY holds the text.
read_until() {
  local chunk raw="" pattern
  REPLY=""
  integer i missing
  for (( i = 0; i < 200; i++ )); do
    while zpty -r -t shell chunk; do raw+=$chunk; done
    REPLY=${${raw//$'\e'\[[0-9;?]#[a-zA-Z]/}//$'\r'/}
    missing=0
    for pattern in "$@"; do
      [[ $REPLY == *"$pattern"* ]] || missing=1
    done
    (( missing )) || return 0
    sleep 0.05
  done
  return 1
}

cd $scratch || exit 1
zpty shell "ZDOTDIR=$scratch zsh -f -i"
zpty -w shell "PS1='ready> '; fpath=($functions_dir \$fpath); autoload -Uz compinit; compinit -u -D; LISTMAX=1000; zstyle ':completion:*' list-prompt ''; print -r -- \"loaded\"\"-ok\""
read_until 'loaded-ok' 'ready> ' || { print "FAIL: the shell did not start: $REPLY"; exit 1 }

# check NAME TYPED PATTERN...: after TYPED and a TAB, the screen shows every pattern.
check() {
  local name=$1 typed=$2 pattern
  shift 2
  zpty -w -n shell "$typed"$'\t'
  if read_until "$@"; then
    (( passed++ ))
  else
    (( failed++ ))
    print -r -- "FAIL $name: after '$typed<TAB>' the screen shows not all of: $*"
    print -r -- "$REPLY" | tail -5
  fi
  # Ctrl-C drops the line; the next prompt starts the next case.
  zpty -w -n shell $'\C-c'
  read_until 'ready> ' || true
}

check "a command from its start" "zenora pr" "ocess "
check "the options from their start" "zenora process --le" "--lens-fov" "--level"
check "the lens names" "zenora process --lens " "equisolid" "sigma-4.5" "poly:"
check "the plot kinds" "ombralwin plot a.omb --kind " "w-omega" "histogram"
check "camera names with blanks" "zenora process a.jpg --camera Nikon\\ D5" "0/DX\\ ED\\ 10.5\\ mm"
check "an option that takes a transect file" "ombralwin info --ap" "pend="
check "the one photograph of the folder" "zenora process " "a.jpg"
check "the one transect file of the folder" "ombralwin process " "c.omb"

zpty -d shell
print "$passed passed, $failed failed"
(( failed == 0 ))
