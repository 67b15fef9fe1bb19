// The localization sheet's answer, from bytes: read as the sheet service's values, turned into
// the table, written as the table file and read back (which must give the same table), and
// every text shaped for display. Never a crash, a hang or a leak.
#include "localization/LoaderCSV.h"
#include "localization/LocalizationData.h"
#include "localization/SheetJSONResponse.h"
#include "platform/base/Log.h"
#include "platform/ui/TextShaping.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    islands::Log::SetSink({});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace islands;
    const std::optional<SheetJSONResponse> sheet =
        SheetJSONResponse::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!sheet) return 0;
    LocalizationData table;
    LoaderCSV::ConvertToLocalizationData(sheet->values, table);
    std::string error;
    const std::optional<LocalizationData> back = LocalizationData::FromJson(table.ToJson(), error);
    if (!back || back->ToJson() != table.ToJson()) std::abort();
    for (const TextItem& item : back->LocalizationItems) {
        for (const std::string* text :
             {&item.EnText, &item.RuText, &item.FrenchText, &item.GermanText, &item.SpanishText,
              &item.ArabText, &item.TurkishText})
            (void)ShapeForDisplay(*text);
    }
    return 0;
}
