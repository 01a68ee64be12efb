#pragma once
// Enter in the network setup's edits, as a user types into them: what each
// edit is given and what Enter leaves in it, and the check of what Enter did.
#include "Edit.h"
#include "LMainLink.h"
#include "TfmMain.h"
#include "TfmNetworkSetup.h"

#include <QLineEdit>
#include <gtest/gtest.h>

#include <vector>

struct NetworkSetupEnter {
    TEdit *edit;
    const char *typed, *shown;
};

// Every edit, values out of range among them. The first octet stays 127:
// an address that the dialog might set is a loopback one.
inline std::vector<NetworkSetupEnter> NetworkSetupEnters(TfmNetworkSetup *Dialog)
{
    return {{Dialog->edIp[0], "127", "127"}, {Dialog->edIp[1], "300", "255"}, {Dialog->edIp[2], "42", "42"},
            {Dialog->edIp[3], "999", "255"}, {Dialog->edId, "999", "250"},    {Dialog->edId, "0", "1"},
            {Dialog->edId, "9", "9"}};
}

// Enter did what leaving the edit does and selected its whole text: the
// dialog is open with the edit focused, and the address and ID are as
// they were.
inline void ExpectOnlyPutInRange(TfmNetworkSetup *Dialog, const NetworkSetupEnter &Row, uint32_t Address, int Id)
{
    EXPECT_TRUE(Dialog->Visible()) << "Enter closed the dialog";
    EXPECT_TRUE(Row.edit->Focused());
    EXPECT_EQ(Row.edit->Text(), Row.shown);
    auto *line = qobject_cast<QLineEdit *>(Row.edit->Widget());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->selectedText(), Row.shown);
    EXPECT_EQ(fmMain->DeviceAddress(), Address);
    EXPECT_EQ(fmMain->MainLink().GetDeviceId(), Id);
}
