// The installation's secrets file: any bytes give the five values, each the
// rest of one line.

#include "fuzzsupport.h"

#include "core/config/installation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const pr::core::InstallationSecrets s = pr::core::parseInstallationSecrets(pr::fuzz::bytes(data, size));
    for (const QString* value : {&s.serviceUid, &s.servicePwd, &s.maintenanceUid, &s.maintenancePwd, &s.codeWord}) {
        PR_FUZZ_CHECK(!value->contains(QLatin1Char('\n')));
        PR_FUZZ_CHECK(pr::core::secretsEqual(*value, *value));
    }
    return 0;
}
