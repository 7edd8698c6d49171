/*
 * Records each requested link instead of opening it.
 */
#include "fake_device.h"

namespace pawvane::testing {

void FakeDevice::OpenURL(std::string_view url) {
    openedUrls.emplace_back(url);
}

} // namespace pawvane::testing
