#!/usr/bin/env bash
# The user manual in headless Chromium: every page loads with a title, every picture it
# shows is decoded (width above 0), and every link to another page of the manual leads to
# a page that exists. The pages are opened one after another in a frame of a small page
# that writes what it found into its own text, which --dump-dom prints.
# usage: manual_check.sh MANUAL_DIR
set -euo pipefail
dir=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
pages=()
for f in "$dir"/*.html; do pages+=("\"file://$f\""); done
((${#pages[@]} > 0)) || { echo "FAIL: no pages in $dir" >&2; exit 1; }
list=$(IFS=,; echo "${pages[*]}")
cat >"$work/check.html" <<HTML
<!DOCTYPE html><html><body><pre id="out">RUNNING</pre><iframe id="f"></iframe><script>
const pages = [$list];
const problems = [];
function exists(url) {
  const r = new XMLHttpRequest();
  try { r.open("GET", url, false); r.send(); return r.responseText.length > 0; }
  catch (e) { return false; }
}
function check(i) {
  if (i == pages.length) {
    document.getElementById("out").textContent =
      problems.length ? problems.join(" | ") : "PAGES " + pages.length + " OK";
    return;
  }
  const frame = document.getElementById("f");
  frame.onload = () => {
    const doc = frame.contentDocument;
    const page = pages[i].split("/").pop();
    if (!doc || !doc.title) problems.push(page + ": no title");
    if (doc) {
      for (const img of doc.images)
        if (!img.complete || img.naturalWidth == 0) problems.push(page + ": picture " + img.getAttribute("src"));
      for (const a of doc.links)
        if (a.protocol == "file:" && !exists(a.href.split("#")[0])) problems.push(page + ": link " + a.getAttribute("href"));
    }
    check(i + 1);
  };
  frame.src = pages[i];
}
check(0);
</script></body></html>
HTML
out=$(chromium --headless --no-sandbox --disable-gpu --allow-file-access-from-files \
    --virtual-time-budget=10000 --dump-dom "file://$work/check.html" 2>"$work/err") ||
    { cat "$work/err" >&2; echo "FAIL: chromium did not run" >&2; exit 1; }
result=$(sed -n 's/.*<pre id="out">\([^<]*\)<\/pre>.*/\1/p' <<<"$out")
if [[ $result != "PAGES ${#pages[@]} OK" ]]; then
    echo "FAIL: ${result:-no result}" >&2
    exit 1
fi
echo "$result"
