// Activation re-reads "Start with Windows" from the registry, so a change
// made in the system's startup list shows as soon as the user comes back.
// Native only: the fake registry is the native platform's.
#include "engine/engine_fixture.h"
#include "engine/main_window_events.h"
#include "platform/platform_native.h"

TEST_F(EngineTest, ActivationRereadsStartWithWindows) {
    native_registry_clear();
    EXPECT_EQ(on_activation(app, 1), 0u);
    native_registry_set_string(u"Software\\Microsoft\\Windows\\CurrentVersion\\Run", u"Quorimo",
                               u"\"C:\\q\\quorimo.exe\" --minimized");
    EXPECT_EQ(on_activation(app, 1), FX_REPAINT);
    EXPECT_EQ(app->settings.option_values[OPT_AUTOSTART], 1);
    EXPECT_EQ(on_activation(app, 1), 0u);
    native_registry_clear();
    EXPECT_EQ(on_activation(app, 1), FX_REPAINT);
    EXPECT_EQ(app->settings.option_values[OPT_AUTOSTART], 0);
}
