#include <string_view>

#include "update/net/dns_message.h"
#include "update/net/download_index.h"
#include "update/net/http_response.h"
#include "update/net/zip_entry.h"

// What a download server, or someone pretending to be one, sends back: the resolver's reply, the HTTP response in
// two segments, the index it carries, and the archive.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const foyer::Bytes bytes(data, size);
    const auto query = foyer::BuildDnsQuery(0x1234, "dl.example.com");
    if (query) (void)foyer::ParseDnsReply(*query, bytes);

    foyer::HttpResponseReader reader;
    reader.Feed(bytes.first(size / 2));
    reader.Feed(bytes.subspan(size / 2));
    reader.Close();

    const auto releases = foyer::AnalyzeIdx({reinterpret_cast<const char*>(data), size});
    (void)foyer::NewestRelease(releases);
    (void)foyer::UnzipFirstEntry(bytes);
    return 0;
}
