// The property editor while the object a tab shows is removed by any way:
// nothing of the removed object is read or written, not by the tab's
// refresh nor by the user's click and typed value that follow (the
// sanitizer stops the case otherwise).
#include "EditorRemovals.h"

namespace {

TEST_P(EditorRemovals, NothingRemovedIsTouched) { Sweep(); }

INSTANTIATE_TEST_SUITE_P(KindsByWays, EditorRemovals,
                         testing::Combine(testing::Range(0, int(std::size(RemovalKinds))), testing::Range(0, int(irwCount))),
                         RemovalName);

} // namespace
