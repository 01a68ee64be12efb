/*
 * Counts the painting scopes open on the UI thread; painting lasts while any scope is open, so
 * nested paints count correctly.
 */
#include "PaintingScope.h"

#include "Exceptions.h"

namespace {
int depth = 0;
} // namespace

TPaintingScope::TPaintingScope()
{
    ++depth;
}

TPaintingScope::~TPaintingScope()
{
    --depth;
}

bool Painting()
{
    return depth > 0;
}

void RefuseWhilePainting(const char *What)
{
    if (depth > 0)
        throw EInvalidOperation(QStringLiteral("Cannot %1 while a control paints").arg(QLatin1String(What)));
}
