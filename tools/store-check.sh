# Shared by tools/soak and tools/kill-test (sourced, not run): reading what a data
# folder's store banks, through the real game's start-up load, and checking that none
# of it went backwards.

# The banked values in a headless summary file, one line: coins keys boards (the
# hoverboards) headStarts scoreBoosters bestScore. perl's JSON::PP comes with every Debian.
banked_of() {
  perl -MJSON::PP -0777 -ne '
    my $b = decode_json($_)->{banked} or die "no banked values in the summary\n";
    $b->{bestScore} = sprintf "%.0f", $b->{bestScore};
    print join(" ", map { $b->{$_} } qw(coins keys boards headStarts scoreBoosters bestScore)), "\n";' "$1"
}

# Loads the store in DIR the way the game does at start (one frame of the loading
# scene) and prints its banked values; the load's log goes to LOG.
# Usage: load_store BIN DIR LOG
load_store() {
  local bin=$1 dir=$2 log=$3 out
  out=$(mktemp)
  if ! env -u BRUVASK_DEMO "$bin" --data-dir "$dir" --frames 1 --verbose --summary "$out" 2>"$log"; then
    rm -f "$out"
    return 1
  fi
  banked_of "$out"
  rm -f "$out"
}

# Keys a game's log says it paid to continue (said before each save of the keys).
keys_spent() {
  perl -ne '$n += $1 if /^continue for (\d+) key/; END { print $n + 0, "\n" }' "$1"
}

# What is wrong with BEFORE -> AFTER (two banked lines) when SPENT keys were paid on
# the way; nothing when all is well. Only keys are spent by the pilot: the others
# never go down.
check_not_backwards() {
  local before=$1 after=$2 spent=$3
  perl -e '
    my @names = qw(coins keys hoverboards headStarts scoreBoosters bestScore);
    my @b = split " ", $ARGV[0]; my @a = split " ", $ARGV[1]; my $spent = $ARGV[2];
    for my $i (0 .. $#names) {
      my $floor = $b[$i] - ($names[$i] eq "keys" ? $spent : 0);
      print "$names[$i] went from $b[$i] to $a[$i]", ($names[$i] eq "keys" ? " with $spent spent" : ""), "\n"
        if $a[$i] < $floor;
    }' "$before" "$after" "$spent"
}

# Files a store moved or copied aside as damaged or unverifiable.
set_aside_files() {
  find "$1" -maxdepth 1 -name 'prefs.dat.bad-*' -printf '%f\n' 2>/dev/null
}
