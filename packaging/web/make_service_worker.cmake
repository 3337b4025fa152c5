# cmake -DSITE=DIR -DFILES="a;b;..." -DTEMPLATE=service_worker.js.in -P make_service_worker.cmake
# Writes DIR/sw.js: the list of the site's files (relative to DIR) and a
# version that is the digest of their contents, so that any change to the site
# makes a new service worker, and an unchanged site the same one.
set(digests "")
set(listed "")
foreach(file IN LISTS FILES)
  file(SHA256 "${SITE}/${file}" digest)
  string(APPEND digests "${file} ${digest}\n")
  string(APPEND listed "  '${file}',\n")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING "${version}" 0 16 TA_SITE_VERSION)
string(REGEX REPLACE ",\n$" "" TA_SITE_FILES "${listed}")
configure_file("${TEMPLATE}" "${SITE}/sw.js" @ONLY)
