/*
 * Keeps the program-wide help variant, kFull until SetHelpVariant replaces it.
 */
#include "services/helpvariant.h"

namespace {
HelpVariant g_variant = HelpVariant::kFull;
}

void SetHelpVariant(HelpVariant variant) { g_variant = variant; }
HelpVariant GetHelpVariant() { return g_variant; }
