# Sourced by ./check: runs clang-tidy with the root's .clang-tidy over the tree's compiled files.
# pictorix_tidy all: every file of build/compile_commands.json; pictorix_tidy: only the .cpp files that differ
# from main since this branch left it (committed or not). Prints each warning once and returns 1 if there is any.

pictorix_tidy() {
    local scope="$1" database="$pictorix_root/build-tidy"
    mkdir -p "$database"
    # The build passes -fno-gnu-unique, which clang does not know; clang-tidy would stop at it.
    sed 's/ -fno-gnu-unique//g' "$pictorix_root/build/compile_commands.json" >"$database/compile_commands.json"
    local -a files=()
    if [ "$scope" != all ]; then
        local file
        while read -r file; do
            [ -f "$pictorix_root/$file" ] && grep -qF "\"$pictorix_root/$file\"" "$database/compile_commands.json" &&
                files+=("^$pictorix_root/$file\$")
        done < <(cd "$pictorix_root" && {
            git diff --name-only "$(git merge-base main HEAD)" -- '*.cpp'
            git ls-files --others --exclude-standard -- '*.cpp'
        } | sort -u)
        if [ ${#files[@]} -eq 0 ]; then
            echo "pictorix: no compiled .cpp file differs from main" >&2
            return 0
        fi
    fi
    local log="$database/tidy.log"
    run-clang-tidy -quiet -j3 -p "$database" "${files[@]}" >"$log" 2>&1
    local status=$?
    local warnings
    # clang-tidy colours its findings; the codes are taken out, and paths are made relative to the root.
    warnings="$(sed -e 's/\x1b\[[0-9;]*m//g' "$log" | grep -E '^/.*: (warning|error): ' |
        sed -e ':a' -e 's|[^/]*/\.\./||' -e 'ta' -e "s|^$pictorix_root/||" | sort -u)"
    if [ -n "$warnings" ]; then
        echo "$warnings"
        echo "pictorix: $(echo "$warnings" | wc -l) clang-tidy findings (full output in $log)" >&2
        return 1
    fi
    [ $status -eq 0 ] || { echo "pictorix: clang-tidy failed, see $log" >&2; return 1; }
    echo "pictorix: clang-tidy is clean" >&2
}
