#!/usr/bin/env bash
# The main job on a fresh machine: installs the dependencies, builds the
# library, the host tool and the simulator, makes a fresh emulated Windows
# root, starts vusk-sim on a free loopback port, writes a vusk.ini pointing at
# it, and runs requests through the exports with vusk-host: J4 (the
# workstation's address), I2 (a treatment query answered by the simulator) and
# J9 for the simulator's two sample settlements, printed to PDF files under an
# operator script (kept in $build/demo-invoices), through `invoke`; then J8
# reads the social-security card through the card-driver double, which comes
# with vusk-sim and is installed into the emulated system folder with one
# plain read scripted; then an identity read through `ReadIdentityA` (preset 0,
# test mode) whose JSON answer carries the simulator's read-card token.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
build=${VUSK_DEMO_BUILD:-build-demo}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVUSK_BUILD_TESTS=OFF -DVUSK_BUILD_BENCH=OFF >/dev/null
# vusk-sim brings the vendor-library doubles (tools/sim/doubles).
cmake --build "$build" --target vusk vusk-host vusk-sim

root=$(mktemp -d /tmp/vusk-demo-XXXXXX)
export VUSK_WINROOT=$root
sim_pid=
cleanup() {
  [ -n "$sim_pid" ] && kill "$sim_pid" 2>/dev/null || true
  rm -rf "$root"
}
trap cleanup EXIT

host=$(realpath "$build/tools/host/vusk-host")
# Settings are written by their field names, as an administrator edits vusk.ini.
"$host" --setting 'LogFolder=c:\logs' --setting LogMode=2

"$build/tools/sim/vusk-sim" --port 0 >"$root/sim.out" 2>"$root/sim.err" &
sim_pid=$!
for _ in $(seq 50); do grep -q listening "$root/sim.out" 2>/dev/null && break; sleep 0.1; done
port=$(sed -n 's/.*127\.0\.0\.1:\([0-9]*\).*/\1/p' "$root/sim.out" | head -1)
[ -n "$port" ] || { echo "vusk-sim did not start:" >&2; cat "$root/sim.err" >&2; exit 1; }
wsdl="http://127.0.0.1:$port/RemoteFacedeBean/RemoteFacedeBeanService?WSDL"
echo "vusk-sim listening on 127.0.0.1:$port"
"$host" --setting "TradeAddress=$wsdl" --setting "CardTradeAddress=$wsdl"

j4_indata='<?xml version="1.0" encoding="GBK"?><DATA><HEAD><VER>1.0</VER><APP>J4</APP><WorkDate>20240307</WorkDate></HEAD><MSG><HEAD><YLJGDM>H4401060001</YLJGDM></HEAD></MSG></DATA>'
echo "== J4 through invoke"
"$host" invoke "{functionname:'bizbuss',params:{hid:'H4401060001',biztype:'J4',ip:'127.0.0.1',indata:'$j4_indata'}}"

i1_indata='<?xml version="1.0" encoding="GBK"?><DATA><HEAD><VER>1.0</VER><APP>I1</APP><WorkDate>20240307</WorkDate></HEAD><MSG><HEAD><YLJGDM>H4401060001</YLJGDM><DKLX>1</DKLX><SFZH>440106198002150071</SFZH><RYXM>张三</RYXM><MZZYBZ>1</MZZYBZ></HEAD></MSG></DATA>'
echo "== I2 through invoke (answered by vusk-sim)"
"$host" invoke "{functionname:'bizbuss',params:{hid:'H4401060001',biztype:'I2',ip:'127.0.0.1',indata:'$i1_indata'}}"

echo "== J9 through invoke: the two sample invoices printed to PDF (answered by vusk-sim)"
cp templates/zrmzfp.rmf templates/zrzyfp.rmf "$root/c/windows/system32/"
invoices=$build/demo-invoices
mkdir -p "$invoices"
export VUSK_OPERATOR_SCRIPT=$root/operator.txt
for akc190 in MZ0001 ZY0001; do
  # Each vusk-host run is a process of its own that reads the script afresh.
  echo "print: file $invoices/$akc190.pdf" >"$VUSK_OPERATOR_SCRIPT"
  j9_indata='<?xml version="1.0" encoding="GBK"?><DATA><HEAD><VER>1.0</VER><APP>J9</APP><WorkDate>20240307</WorkDate></HEAD><MSG><HEAD><YLJGDM>H4401060001</YLJGDM><YYLSH>V01</YYLSH><YBLSH>'$akc190'</YBLSH><TFBZ>0</TFBZ><DISPLAY>0</DISPLAY></HEAD></MSG></DATA>'
  "$host" invoke "{functionname:'bizbuss',params:{hid:'H4401060001',biztype:'J9',ip:'127.0.0.1',indata:'$j9_indata'}}"
done
for pdf in "$invoices/MZ0001.pdf" "$invoices/ZY0001.pdf"; do
  echo "== $pdf"
  pdftotext -layout "$pdf" -
done

echo "== J8 through invoke: the card read by the card-driver double in the system folder"
# The loader finds SSCardDriver.dll as libSSCardDriver.so in the system folder.
# The double answers from the .script file beside it (one line per answer,
# tools/sim/doubles/script_format.h) and records each call in the .calls file.
driver=$root/c/windows/system32/libSSCardDriver.so
cp "$build/tools/sim/doubles/libSSCardDriver.so" "$driver"
: >"$driver.calls"
printf '%s\n' '# a plain read: result 0 and the card'"'"'s eleven items' \
  'iReadCardBas * code=0 out="440100|44010619800215004X|C1234567|ID99|张三|RESET|3.00|20200101|20300101|T1|D1|"' |
  iconv -f UTF-8 -t GBK >"$driver.script"
: >"$VUSK_OPERATOR_SCRIPT"  # the wait splash takes no answer
j8_indata='<?xml version="1.0" encoding="GBK"?><DATA><HEAD><VER>1.0</VER><APP>J8</APP><WorkDate>20240307</WorkDate></HEAD><MSG><HEAD><PWD>1</PWD></HEAD></MSG></DATA>'
"$host" invoke "{functionname:'bizbuss',params:{hid:'H4401060001',biztype:'J8',ip:'127.0.0.1',indata:'$j8_indata'}}"
echo "-- the driver's calls ($driver.calls)"
cat "$driver.calls"

# Test mode takes the card answer from zq2.TXT, not from the driver; its
# warning box and every other dialog are answered by an empty operator script.
"$host" --setting "TokenServiceAddress=http://127.0.0.1:$port" --setting TestMode=31948316
printf '%s' '440100|44010619800215004X|C1234567|ID99|张三|RESET|3.00|20200101|20300101|T1|D1|' |
  iconv -f UTF-8 -t GBK >"$root/c/windows/system32/zq2.TXT"
: >"$root/operator.txt"
echo "== ReadIdentityA (preset 0: the social-security card at once; the token from vusk-sim)"
# Run from the emulated root: the credential dialog writes "list.file" into the current folder.
(cd "$root" && VUSK_OPERATOR_SCRIPT=$root/operator.txt "$host" ReadIdentityA H4401060001 0 0) | tr '\r' '\n'
echo

echo "== transaction log"
find "$root/c/logs" -type f -exec sh -c 'iconv -f GBK -t UTF-8 "$1" | tr -d "\r"; echo' _ {} \; 2>/dev/null || true
