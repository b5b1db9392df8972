#!/usr/bin/env bash
# DES speed on one core: our single-block calls, our bulk calls (bitsliced) and openssl's DES-ECB
# (legacy provider), in MB/s (10^6 bytes a second), measured in the same run; and, first, one random
# buffer enciphered and deciphered by our bulk calls and by openssl, which must agree byte for byte.
# usage: bench/cipher_bench.sh [MIB]   (buffer size of our passes, default 16; builds the native tree)
# TERVALO_BENCH_ROUNDS (default 3): runs of each measure, turn about; the fastest counts.
set -eu
here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$here")"
mib="${1:-16}"
rounds="${TERVALO_BENCH_ROUNDS:-3}"
cd "$root"
cmake --preset native >/dev/null
cmake --build --preset native -j2 --target cipher_bench >/dev/null
bench="$(find build/native/bench -name cipher_bench -type f | head -1)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

ossl=(-provider legacy -provider default)
key=$(head -c 8 /dev/urandom | od -An -tx1 | tr -d ' \n')
head -c $((8 * 100003)) /dev/urandom > "$work/plain"  # 781 batches of 128 and a tail of 35 blocks
"$bench" encrypt "$key" < "$work/plain" > "$work/ours.enc"
openssl enc -des-ecb -nopad -K "$key" "${ossl[@]}" -in "$work/plain" -out "$work/openssl.enc"
cmp "$work/ours.enc" "$work/openssl.enc" || { echo "enciphering differs from openssl (key $key)"; exit 1; }
"$bench" decrypt "$key" < "$work/openssl.enc" > "$work/ours.dec"
openssl enc -d -des-ecb -nopad -K "$key" "${ossl[@]}" -in "$work/plain" -out "$work/openssl.dec"
"$bench" decrypt "$key" < "$work/plain" > "$work/ours.dec2"
cmp "$work/ours.dec" "$work/plain" || { echo "deciphering did not restore the buffer (key $key)"; exit 1; }
cmp "$work/ours.dec2" "$work/openssl.dec" || { echo "deciphering differs from openssl (key $key)"; exit 1; }
echo "800024 bytes under key $key: enciphered and deciphered as openssl does"

best() { awk -v a="${1:-0}" -v b="$2" 'BEGIN { print (b > a ? b : a) }'; }
single=0 encrypt=0 decrypt=0 theirs=0 gates=0
cpu=$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //')
echo "machine: $(nproc) cores, $cpu; load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
for _ in $(seq "$rounds"); do
  while read -r name value; do
    case "$name" in
      single-block) single=$(best "$single" "$value") ;;
      bulk-encrypt) encrypt=$(best "$encrypt" "$value") ;;
      bulk-decrypt) decrypt=$(best "$decrypt" "$value") ;;
      sbox-gates) gates="$value" ;;
    esac
  done < <(taskset -c 0 "$bench" speed "$mib")
  # openssl's figure for 16 KiB calls, in bytes a second.
  value=$(taskset -c 0 openssl speed -evp des-ecb "${ossl[@]}" -seconds 2 -bytes 16384 -mr 2>/dev/null |
          awk -F: '/^\+F:/ { printf "%.1f", $4 / 1e6 }')
  theirs=$(best "$theirs" "$value")
done
printf '%-34s %10s\n' path "MB/s"
printf '%-34s %10.1f\n' "ours, single-block calls (tables)" "$single"
printf '%-34s %10.1f\n' "ours, bulk encrypt (bitsliced)" "$encrypt"
printf '%-34s %10.1f\n' "ours, bulk decrypt (bitsliced)" "$decrypt"
printf '%-34s %10.1f\n' "openssl speed -evp des-ecb" "$theirs"
awk -v e="$encrypt" -v d="$decrypt" -v s="$single" -v o="$theirs" \
  'BEGIN { printf "bulk over single-block: %.2f, %.2f; bulk over openssl: %.2f, %.2f\n", e / s, d / s, e / o, d / o }'
awk -v g="$gates" 'BEGIN {
  printf "S-box circuits: %d gates, %.2f a box; with the six key and four output xors, %.2f a box\n",
         g, g / 8, g / 8 + 10
}'
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
