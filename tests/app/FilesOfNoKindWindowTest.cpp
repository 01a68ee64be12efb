// File > Open and File > Download, chosen from the menu bar while online,
// given a file that is no preset or unit file: the information box says so,
// and the model, the pages' band selection and the device stay as they were,
// with no frame sent.
#include "Button.h"
#include "FileDialogs.h"
#include "FilesOfNoKind.h"
#include "LUnitControl.h"
#include "Menus.h"
#include "MyPEQType8.h"
#include "OnlineUserInput.h"
#include "PageNames.h"
#include "PresetFile.h"
#include "TfmInformation.h"
#include "UnitFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstring>

namespace {

using FilesOfNoKindWindowTest = OnlineUserInput;

// The band each channel's PEQ table has selected.
std::vector<int> BandSelection()
{
    std::vector<int> bands;
    for (int ch = 0; ch < 12; ++ch) {
        auto *table = dynamic_cast<TMyPEQType8 *>(fmMain->FindControl(PageNames::SideName("peqPeq", ch)));
        bands.push_back(table ? table->GetNowIndex() : -1);
    }
    return bands;
}

QByteArray Bytes(const ByteVector &v) { return QByteArray(reinterpret_cast<const char *>(v.data()), qsizetype(v.size())); }

TEST_F(FilesOfNoKindWindowTest, OpenAndDownloadRefuseThemAndChangeNothing)
{
    LUnitControl &model = fmMain->Model();
    const QByteArray preset = Bytes(PresetFile::ToBytes(model.GetImage()));
    const QByteArray unit = Bytes(UnitFile::FromModel(model).ToBytes());
    QByteArray wrongMagic = preset;
    wrongMagic[4] = 'X';
    std::vector<TFileOfNoKind> files = FilesOfNoKind();
    files.push_back({"noise of a preset's size", NoiseBytes(7, int(preset.size()))});
    files.push_back({"a preset's size of 0xFF", QByteArray(preset.size(), '\xFF')});
    files.push_back({"a preset with another magic", wrongMagic});
    struct Item {
        TMenuItem *item;
        const char *kind;
        QByteArray own; // its kind of file, cut short below; the other kind is refused whole
        QByteArray other;
        const char *message;
    };
    const Item items[] = {
        {fmMain->Open, "preset", preset, unit, "SID_INFO_ERROR_FILE"},
        {fmMain->Download, "unit", unit, preset, "SID_INFO_ERROR_DOWNLAOD"},
    };
    QTemporaryDir dir;
    const QString file = dir.filePath("chosen");
    TFileDialog::Runner = [&](const TFileDialog &) { return file; };

    const std::vector<int> bands = BandSelection();
    const ParameterImage before = model.GetImage();
    const ParameterImage device = sim.WithSim([](SimProcessor &s) { return s.image; });
    for (const Item &item : items) {
        std::vector<std::pair<std::string, QByteArray>> rows;
        for (const TFileOfNoKind &f : files)
            rows.emplace_back(f.name, f.bytes);
        rows.emplace_back("cut short", item.own.left(item.own.size() / 2));
        rows.emplace_back("one byte short", item.own.left(item.own.size() - 1));
        rows.emplace_back("the other kind", item.other);
        // Each row is chosen as the user chooses it; an unreadable one (a
        // FIFO no one writes to, a directory, a failed read) as well, and the
        // program does not freeze on it.
        const auto choose = [&](const std::string &name, const QString &fifo) {
            SCOPED_TRACE(std::string(item.kind) + " <- " + name);
            sim.ClearFrames();
            EXPECT_TRUE(ReturnsInTime(
                [&] {
                    ASSERT_TRUE(UserInput::ChooseMenu(fmMain->MainMenu->Bar(), item.item));
                    ASSERT_TRUE(PumpUntil([] { return fmInformation->Visible(); }, 30000));
                },
                fifo, 20))
                << "the load hung";
            ASSERT_TRUE(fmInformation->Visible());
            UserInput::Render();
            EXPECT_EQ(fmInformation->lbMessage->Caption(), fmMain->TranslateQ(item.message));
            ASSERT_TRUE(UserInput::Click(fmInformation->btnOK));
            ASSERT_TRUE(PumpUntil([] { return !fmInformation->Visible(); }, 30000));
            EXPECT_EQ(std::memcmp(model.GetImage().Bytes(), before.Bytes(), ParameterImage::kSize), 0);
            EXPECT_EQ(BandSelection(), bands);
            EXPECT_TRUE(SentCodes().empty());
            const ParameterImage now = sim.WithSim([](SimProcessor &s) { return s.image; });
            EXPECT_EQ(std::memcmp(now.Bytes(), device.Bytes(), ParameterImage::kSize), 0);
            EXPECT_TRUE(fmMain->MainLink().IsOnline());
            EXPECT_EQ(fmMain->MainLink().GetSequence(), LMainLink::Sequence::None);
        };
        for (const auto &[name, bytes] : rows) {
            QFile out(file);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write(bytes);
            out.close();
            choose(name, QString());
        }
        for (const auto &[name, kind] : UnreadableFiles()) {
            ASSERT_TRUE(PlaceUnreadable(kind, file));
            choose(name, kind == TUnreadable::Fifo ? file : QString());
            RemoveUnreadable(file);
        }
    }
}

} // namespace
