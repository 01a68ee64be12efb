/*
 * Counts nested TModalOpening scopes; ModalWindowOpening reports whether any runs.
 */
#include "ModalOpening.h"

namespace {
int opening = 0;
} // namespace

TModalOpening::TModalOpening()
{
    ++opening;
}

TModalOpening::~TModalOpening()
{
    --opening;
}

bool ModalWindowOpening()
{
    return opening > 0;
}
