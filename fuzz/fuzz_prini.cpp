// PR.ini (code page 1250): every setting is taken from any text without a
// fault; a value never holds its ";" or a line break, and a line without
// ";" is shown as one short line.

#include "fuzzsupport.h"

#include "core/startup/settings.h"
#include "platform/text/cp1250.h"
#include "platform/text/numbers.h"
#include "platform/ui/scriptedpromptservice.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static pr::ui::ScriptedPromptService prompts;
    prompts.clear();
    const QString text = pr::text::fromCp1250(pr::fuzz::bytes(data, size));
    for (const char* key : {"ODBC_NAME", "UCT_DATABASE", "USER_NAME", "START_ADRESAR", "SECONDS"}) {
        const QString value = pr::core::VYB_PARAM(QLatin1String(key), text);
        PR_FUZZ_CHECK(!value.contains(QLatin1Char(';')) && !value.contains(QLatin1Char('\n')));
        pr::text::val(value);
    }
    for (const QString& shown : prompts.texts())
        PR_FUZZ_CHECK(shown.size() <= 201 && !shown.contains(QLatin1Char('\n')));
    return 0;
}
