#!/usr/bin/env bash
# Starts a one-node Slurm cluster (munged, a private MariaDB, slurmdbd, slurmctld,
# slurmd) in a temporary folder, runs the README's "A Slurm job array" section on
# generated photos (one of them empty, so that its task fails), and checks every
# output against zenora run alone and every task's exit code through sacct. The
# cluster is stopped at the end.
#
# sacct reads the accounting that slurmdbd keeps in the database: the test starts
# MariaDB with its own data folder, socket and port in the temporary folder, lets
# slurmdbd make its tables there and registers the cluster with sacctmgr. Where
# MariaDB or slurmdbd is not installed the controller keeps no accounting
# (accounting_storage/none), and the exit codes are read through `scontrol show job`
# instead (the controller keeps finished jobs for MinJobAge); the output says which.
# The job completion file (jobcomp/filetxt) is checked either way.
set -euo pipefail
source "$(dirname "$0")/env.sh" "$1"
for program in munged slurmctld slurmd sbatch scontrol squeue; do
  command -v $program >/dev/null 2>&1 || [ -x /usr/sbin/$program ] ||
    skip "Slurm cannot start: $program is not installed (scripts/install-deps installs slurm-wlm and munge)"
done
[ "$(id -u)" -eq 0 ] || skip "Slurm cannot start: its daemons need root to run jobs as the submitting user"
export PATH=/usr/sbin:$PATH

work=$(mktemp -d)
cluster=$work/cluster
mkdir -p "$cluster/state" "$cluster/spool" "$cluster/log"
stop_cluster() {
  local daemon pid
  for daemon in slurmd slurmctld slurmdbd mariadbd munged; do
    [ -f "$cluster/$daemon.pid" ] || continue
    pid=$(cat "$cluster/$daemon.pid")
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  done
}
trap 'stop_cluster; rm -rf "$work" "$XDG_CONFIG_HOME"' EXIT
fail() { echo "FAILED: $*"; for log in "$cluster"/log/*.log; do echo "== $log"; tail -20 "$log"; done; exit 1; }

# munge with its own key and socket, beside any munged of the machine.
dd if=/dev/urandom of="$cluster/munge.key" bs=1024 count=1 status=none
chmod 600 "$cluster/munge.key"
munged --key-file="$cluster/munge.key" --socket="$cluster/munge.sock" --pid-file="$cluster/munged.pid" \
  --log-file="$cluster/log/munged.log" --seed-file="$cluster/munge.seed" --force ||
  skip "Slurm cannot start: munged did not start"

free_port() { /usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }
host=$(hostname -s)
cpus=$(nproc); [ "$cpus" -gt 4 ] && cpus=4

# Accounting: MariaDB (its own data folder, socket and port) and slurmdbd over it.
accounting=none
missing_accounting=""
for program in mariadbd mariadb-install-db mariadb slurmdbd sacct sacctmgr; do
  command -v $program >/dev/null 2>&1 || missing_accounting="$missing_accounting $program"
done
if [ -z "$missing_accounting" ]; then
  accounting=slurmdbd
  db=$cluster/db
  db_port=$(free_port)
  dbd_port=$(free_port)
  mkdir -p "$db"
  mariadb-install-db --no-defaults --datadir="$db" --user=root --auth-root-authentication-method=normal \
    --skip-test-db > "$cluster/log/mariadb-install.log" 2>&1 || fail "mariadb-install-db failed"
  mariadbd --no-defaults --datadir="$db" --user=root --socket="$cluster/mariadb.sock" --port="$db_port" \
    --bind-address=127.0.0.1 --pid-file="$cluster/mariadbd.pid" --log-error="$cluster/log/mariadb.log" \
    --innodb-buffer-pool-size=64M --innodb-log-file-size=16M --skip-name-resolve </dev/null >/dev/null 2>&1 &
  echo $! > "$cluster/mariadbd.pid"  # mariadbd writes the same number once it is up
  for _ in $(seq 150); do
    mariadb --no-defaults --socket="$cluster/mariadb.sock" -uroot -e 'SELECT 1' >/dev/null 2>&1 && break
    sleep 0.2
  done
  mariadb --no-defaults --socket="$cluster/mariadb.sock" -uroot -e 'SELECT 1' >/dev/null 2>&1 ||
    fail "MariaDB did not start"
  # slurmdbd connects over TCP: root from 127.0.0.1 with a password of the test's own.
  db_pass=$(head -c 12 /dev/urandom | od -An -tx1 | tr -d ' \n')
  mariadb --no-defaults --socket="$cluster/mariadb.sock" -uroot -e \
    "CREATE USER 'slurm'@'127.0.0.1' IDENTIFIED BY '$db_pass'; GRANT ALL ON slurm_acct_db.* TO 'slurm'@'127.0.0.1';" ||
    fail "MariaDB refused the accounting user"
  cat > "$cluster/slurmdbd.conf" <<CONF
AuthType=auth/munge
AuthInfo=socket=$cluster/munge.sock
DbdHost=$host
DbdAddr=127.0.0.1
DbdPort=$dbd_port
SlurmUser=root
PidFile=$cluster/slurmdbd.pid
LogFile=$cluster/log/slurmdbd.log
StorageType=accounting_storage/mysql
StorageHost=127.0.0.1
StoragePort=$db_port
StorageUser=slurm
StoragePass=$db_pass
StorageLoc=slurm_acct_db
CONF
  chmod 600 "$cluster/slurmdbd.conf"
  # AccountingStoragePass names the munge socket the clients' accounting connections use.
  accounting_conf="AccountingStorageType=accounting_storage/slurmdbd
AccountingStorageHost=127.0.0.1
AccountingStoragePort=$dbd_port
AccountingStoragePass=$cluster/munge.sock"
else
  accounting_conf="AccountingStorageType=accounting_storage/none"
fi

cat > "$cluster/slurm.conf" <<CONF
ClusterName=canopytest
SlurmctldHost=$host(127.0.0.1)
SlurmctldPort=$(free_port)
SlurmdPort=$(free_port)
SlurmUser=root
SlurmdUser=root
AuthType=auth/munge
AuthInfo=socket=$cluster/munge.sock
CredType=cred/munge
StateSaveLocation=$cluster/state
SlurmdSpoolDir=$cluster/spool
SlurmctldPidFile=$cluster/slurmctld.pid
SlurmdPidFile=$cluster/slurmd.pid
SlurmctldLogFile=$cluster/log/slurmctld.log
SlurmdLogFile=$cluster/log/slurmd.log
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
SchedulerType=sched/backfill
SelectType=select/cons_tres
SelectTypeParameters=CR_Core_Memory
$accounting_conf
JobAcctGatherType=jobacct_gather/none
JobCompType=jobcomp/filetxt
JobCompLoc=$cluster/log/jobcomp.txt
MinJobAge=3600
ReturnToService=2
MpiDefault=none
NodeName=$host NodeAddr=127.0.0.1 CPUs=$cpus RealMemory=$((cpus * 2048 + 512)) State=UNKNOWN
PartitionName=test Nodes=$host Default=YES MaxTime=INFINITE State=UP
CONF
export SLURM_CONF=$cluster/slurm.conf
if [ "$accounting" = slurmdbd ]; then
  # slurmdbd reads slurmdbd.conf beside slurm.conf, makes its tables and then answers sacctmgr.
  slurmdbd || fail "slurmdbd did not start"
  for _ in $(seq 50); do
    timeout 5 sacctmgr -n -P list cluster >/dev/null 2>&1 && break
    sleep 0.2
  done
  timeout 20 sacctmgr -i add cluster canopytest >"$cluster/log/sacctmgr.log" 2>&1 || fail "sacctmgr could not register the cluster"
  timeout 20 sacctmgr -n -P list cluster format=cluster | grep -qx canopytest || fail "the cluster is not registered"
fi
slurmctld -f "$SLURM_CONF" || skip "Slurm cannot start: slurmctld did not start"
slurmd -f "$SLURM_CONF" || skip "Slurm cannot start: slurmd did not start"
for _ in $(seq 100); do
  sinfo -h -o %t 2>/dev/null | grep -q '^idle' && break
  sleep 0.2
done
sinfo -h -o %t 2>/dev/null | grep -q '^idle' || skip "Slurm cannot start: the node did not come up ($(sinfo -h -o %t 2>&1 | head -1))"

# The photos: four generated ones and one empty file, whose task must fail.
photos=$work/data/campaign/photos
mkdir -p "$photos" "$work/serial"
for i in 1 2 3 4; do
  "$CANOPY_MAKE_HEMIPHOTO" --output "$photos/plot$i.jpg" --seed $((i + 20)) --clumping 0.7 --lai 2 \
    --format jpeg >/dev/null
  cp "$photos/plot$i.jpg" "$work/serial/"
done
: > "$photos/plot5.jpg"

# The README's section, run as it stands: its first block submits, the block
# after "with `zenora-array.sh`" is the job script. Only the photos' folder moves
# into the temporary one; zenora is the built one, on PATH.
section=$(awk '/^### A Slurm job array/ {on = 1; next} on && /^#/ && !/^#!/ && !/^#SBATCH/ {exit} on' "$repo/README.md")
blocks() { awk -v want="$1" '/^```/ {if (inside) {inside = 0; n++} else inside = 1; next} inside && n == want' <<<"$section"; }
blocks 0 | sed "s#/data/campaign/photos#$photos#g" > "$work/submit.sh"
blocks 1 > "$work/zenora-array.sh"
grep -q '^sbatch --array' "$work/submit.sh" || fail "the README's Slurm section has no sbatch --array line"
grep -q '^#SBATCH' "$work/zenora-array.sh" || fail "the README's Slurm section has no job script"
chmod +x "$work/zenora-array.sh"
mkdir -p "$work/bin" && ln -s "$CANOPY_ZENORA" "$work/bin/zenora"
export PATH=$work/bin:$PATH
cd "$work"
submitted=$(bash submit.sh) || fail "the submission failed: $submitted"
job=$(sed -n 's/^Submitted batch job \([0-9]*\)$/\1/p' <<<"$submitted")
[ -n "$job" ] || fail "sbatch said: $submitted"

for _ in $(seq 600); do
  [ -z "$(squeue -h -j "$job" 2>/dev/null)" ] && break
  sleep 0.2
done
[ -z "$(squeue -h -j "$job" 2>/dev/null)" ] || fail "the job array did not finish in 2 minutes"

# Every task's exit code, by photo: 0 for the four photos, 1 for the empty file.
declare -A expected=([0]=0 [1]=0 [2]=0 [3]=0 [4]=1)
if [ "$accounting" = slurmdbd ]; then
  # The controller sends each task's end to slurmdbd as it happens: wait until all five are there.
  codes=""
  for _ in $(seq 150); do
    timeout 10 sacct -j "$job" -X -n -P --format=JobID,State,ExitCode >sacct.txt 2>&1 || true
    codes=$(awk -F'|' -v job="$job" '$1 ~ "^"job"_[0-9]+$" && $2 !~ /^(PENDING|RUNNING|COMPLETING)/ \
      {split($1, id, "_"); split($3, code, ":"); print id[2], code[1]}' sacct.txt)
    [ -n "$codes" ] && [ "$(wc -l <<<"$codes")" -eq 5 ] && break
    sleep 0.2
  done
  echo "exit codes from sacct"
else
  echo "sacct needs slurmdbd and MariaDB, not installed here:$missing_accounting; exit codes from scontrol show job"
  codes=$(scontrol -o show job "$job" | sed -n 's/.*ArrayTaskId=\([0-9]*\) .* ExitCode=\([0-9]*\):.*/\1 \2/p')
fi
[ "$(wc -l <<<"$codes")" -eq 5 ] || fail "expected 5 tasks, found: $codes"
while read -r task code; do
  [ "$code" = "${expected[$task]}" ] || fail "task $task ended with $code, expected ${expected[$task]}"
done <<<"$codes"
# The completion file agrees.
[ "$(grep -c "ArrayJobId=$job " "$cluster/log/jobcomp.txt")" -eq 5 ] || fail "jobcomp holds no 5 tasks"
grep "ArrayJobId=$job ArrayTaskId=4 " "$cluster/log/jobcomp.txt" | grep -q 'ExitCode=1:0' ||
  fail "jobcomp: the empty photo's task did not end with 1"

# The outputs against zenora run alone on each photo.
for i in 1 2 3 4; do
  (cd serial && zenora process "plot$i.jpg" > "plot$i.out" 2>/dev/null)
  cmp "$photos/plot$i.txt" "serial/plot$i.txt" || fail "plot$i.txt differs from a run alone"
  cmp "$photos/plot$i.out" "serial/plot$i.out" || fail "plot$i.out differs from a run alone"
done
grep -q "plot5.jpg: is empty (0 bytes)" "logs/${job}_4.log" || fail "the failed task's log does not name the file and the cause"
echo "slurm job array $job: 5 tasks, 4 outputs as run alone, the empty photo's task ended with 1"

# The Snakemake workflow through its Slurm profile, on the four photos.
if command -v snakemake >/dev/null; then
  mkdir -p "$work/flow/photos" "$work/flow/logs/slurm"
  cp serial/plot[1-4].jpg "$work/flow/photos/"
  cd "$work/flow"
  snakemake -s "$repo/workflows/Snakefile" --profile "$repo/workflows/profiles/slurm" --quiet \
    --latency-wait 5 --config photos="$work/flow/photos" out="$work/flow/out" zenora="$CANOPY_ZENORA" \
    > snakemake.log 2>&1 || { cat snakemake.log; fail "snakemake through the Slurm profile failed"; }
  for i in 1 2 3 4; do
    cmp "out/plot$i/plot$i.txt" "$work/serial/plot$i.txt" || fail "the profile's plot$i.txt differs from a run alone"
  done
  [ "$(ls logs/slurm | wc -l)" -eq 4 ] || fail "the profile did not run one Slurm job per photo"
  [ "$(wc -l < out/paie.csv)" -eq 5 ] || fail "the profile's merged table has no 4 rows"
  echo "snakemake --profile workflows/profiles/slurm: 4 photos as run alone, $(ls logs/slurm | wc -l) Slurm jobs"
fi
