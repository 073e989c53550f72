#!/usr/bin/env bash
# Every link between the project's Markdown pages leads somewhere: a relative link names a file or
# folder of the tree, and a link to a heading (PAGE.md#heading) names a heading of that page, by
# the anchor that GitHub gives it (lower case, spaces as hyphens, other punctuation dropped).
# Links to the web are left alone. Run on the tree, or with a second argument on one page alone.
# Usage: markdown_links.sh SOURCE_DIR [PAGE.md]
set -uo pipefail
. "$(dirname "$0")/../support/checks.sh"
cd "$1" || exit 1

# The anchors of a page's headings, one a line; headings in code blocks do not count.
anchors() {
    awk '/^```/ { code = !code; next } !code && /^#+ / { sub(/^#+ +/, ""); print }' "$1" |
        tr '[:upper:]' '[:lower:]' | sed -E 's/[^a-z0-9 _-]//g; s/ /-/g'
}

if [ $# -ge 2 ]; then
    pages=("$2")
else
    # The tree's own pages, not those of build folders (a Debian build's obj-* among them).
    mapfile -t pages < <(find . -name '*.md' -not -path './build/*' -not -path './obj-*' \
        -not -path './debian/*' -not -path './.git/*' -not -path './.cache/*' |
        sed 's|^\./||' | sort)
fi
checked=0
for page in "${pages[@]}"; do
    folder=$(dirname "$page")
    # Inline links and images, [text](target), outside code blocks and code spans.
    while read -r target; do
        [ -z "$target" ] && continue
        case "$target" in
        http://* | https://* | mailto:*) continue ;;
        esac
        path=${target%%#*}
        anchor=
        [[ $target == *"#"* ]] && anchor=${target#*#}
        file=$page
        [ -n "$path" ] && file=$(realpath -m --relative-to=. "$folder/$path")
        checked=$((checked + 1))
        if [ ! -e "$file" ]; then
            check false "$page: $target: no such file"
        elif [ -n "$anchor" ] && ! anchors "$file" | grep -qxF -- "$anchor"; then
            check false "$page: $target: no such heading in $file"
        fi
    done < <(awk '/^```/ { code = !code; next } !code' "$page" | sed -E 's/`[^`]*`//g' |
        grep -oE '\]\([^) ]+\)' | sed -E 's/^\]\(//; s/\)$//')
done
check "[ $checked -gt 0 ]" "links were found in ${#pages[@]} pages ($checked links)"
exit $((failures > 0))
