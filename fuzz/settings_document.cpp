// The settings document: whatever file the engineer opens in the service
// tools window.
//
// Properties: the reader either gives a set and no message, or a message
// and no set; a set it gives writes a document that reads back to the same
// set and writes the same bytes again.

#include "fuzz_support.h"
#include "settings_file/settings_document.h"

using namespace vepe;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::application();
    const SettingsDocumentParse parse = parseSettingsDocument(fuzz::bytesOf(data, size));
    VEPE_FUZZ_CHECK(parse.params.has_value() == parse.error.isEmpty());
    if (parse.params) {
        const QByteArray written = writeSettingsDocument(*parse.params);
        const SettingsDocumentParse again = parseSettingsDocument(written);
        VEPE_FUZZ_CHECK(again.params.has_value());
        VEPE_FUZZ_CHECK(*again.params == *parse.params);
        VEPE_FUZZ_CHECK(writeSettingsDocument(*again.params) == written);
    }
    return 0;
}
