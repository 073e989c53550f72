# The metainfo check of the install tests; source it.
# AppStream 1.0 warns when a component names no homepage (url-homepage-missing). Vantrel has no
# public web address, and the metainfo states none that is not true: that one warning is accepted,
# any other error, warning or information fails the check (a notice of an unknown or deprecated
# tag says that the metainfo is not in the form that this AppStream reads).

# Passes when appstreamcli validates the metainfo $1 with nothing to say but that one warning
# (and its pedantic remarks); shows what it said otherwise.
metainfo_validates() {
    local output others
    output=$(appstreamcli validate --no-net "$1" 2>&1) || true
    others=$(grep '^[EWI]:' <<<"$output" | grep -v '^W: [^ ]*:~: url-homepage-missing$' || true)
    if grep -q ' Validation \(was successful\|failed\)' <<<"$output" && [ -z "$others" ]; then
        return 0
    fi
    sed 's/^/    /' <<<"$output"
    return 1
}
