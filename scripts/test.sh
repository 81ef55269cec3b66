#!/usr/bin/env bash
# Sets up, builds and runs every test; fails when any test fails.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

# Each folder of src/ includes only itself and the folders it may use ("*": all of them).
declare -A uses=([platform]="" [store]="platform" [cardform]="platform store"
  [designer]="platform store cardform" [cardprint]="platform store cardform"
  [desk]="platform store cardprint cardform" [photo]="platform store" [reports]="platform store"
  [shell]="*")
for dir in src/*/; do
  folder=$(basename "$dir")
  [ -v "uses[$folder]" ] || { echo "layering: src/$folder is not in scripts/test.sh" >&2; exit 1; }
  [ "${uses[$folder]}" = "*" ] && continue
  pattern=$(printf '|%s' "$folder" ${uses[$folder]})
  if grep -rnE '#include "[a-z]+/' "$dir" | grep -vE "#include \"(${pattern:1})/"; then
    echo "layering: src/$folder includes a folder it may not use (above)" >&2
    exit 1
  fi
done

scripts/build.sh
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
ctest --test-dir build --output-on-failure --parallel "$(nproc)"
