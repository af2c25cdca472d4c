#pragma once
// The mail window "MailUI" of the sample data (data/bundles-src/ui/mailui) for tests that run
// the window manager, packed as the bundle "ui/mailui" without dependencies.

#include "engine/AssetPacker.h"

namespace yarv::testing {

engine::PackedBundle MailUIBundle();

}  // namespace yarv::testing
