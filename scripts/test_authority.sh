#!/usr/bin/env bash
# Makes a throw-away test authority and, signed by it, the certificate of the local stand-in of
# the cloud (127.0.0.1 and localhost), in the folder given (created 0700):
#   authority.pem      the authority and the certificate it issued: QUORVEL_TEST_CA_FILE
#   local-cloud.crt    the stand-in's certificate
#   local-cloud.key    its private key
# The authority's own key is deleted once it has signed, so nothing else can ever be issued.
set -euo pipefail
dir=${1:?usage: test_authority.sh DIR}
mkdir -p "$dir" && chmod 700 "$dir"
if [[ -s "$dir/authority.pem" && -s "$dir/local-cloud.key" ]]; then exit 0; fi
work=$(mktemp -d "$dir/.make.XXXXXX")
trap 'rm -rf "$work"' EXIT
openssl req -x509 -newkey rsa:2048 -nodes -days 30 -subj "/CN=Quorvel AI throw-away test authority" \
  -keyout "$work/ca.key" -out "$work/ca.crt" \
  -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign" \
  >/dev/null 2>&1
openssl req -newkey rsa:2048 -nodes -subj "/CN=127.0.0.1" \
  -keyout "$work/local-cloud.key" -out "$work/local-cloud.csr" >/dev/null 2>&1
printf '%s\n' "basicConstraints=CA:FALSE" "keyUsage=critical,digitalSignature,keyEncipherment" \
  "extendedKeyUsage=serverAuth" "subjectAltName=IP:127.0.0.1,DNS:localhost" >"$work/ext"
openssl x509 -req -in "$work/local-cloud.csr" -CA "$work/ca.crt" -CAkey "$work/ca.key" \
  -CAcreateserial -days 30 -extfile "$work/ext" -out "$work/local-cloud.crt" >/dev/null 2>&1
cat "$work/ca.crt" "$work/local-cloud.crt" >"$work/authority.pem"
install -m 600 "$work/local-cloud.key" "$dir/local-cloud.key"
install -m 644 "$work/local-cloud.crt" "$dir/local-cloud.crt"
install -m 644 "$work/authority.pem" "$dir/authority.pem"
