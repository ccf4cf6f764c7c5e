#pragma once
// The curve's main scale, auxiliary scales and auxiliary lines as three groups
// of controls over a ViewDefaultsEditor. The display-defaults dialog and the
// display page of the file information show the same controls, captioned from
// their own dialogs' tables and differing only in the rules below.
#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

class CNumEdit;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QWidget;

namespace app_controls {
class CClrBtn;
}

namespace views::dialogs {

class ViewDefaultsEditor;

// The owning dialog's text of a control id, and which of its ids caption the
// groups and their rows. Choice texts (tick modes, positions, line styles)
// and the two check boxes carry the same ids in both dialogs.
struct ScaleGroupCaptions {
    std::function<QString(int control)> text;
    QStringList scaleTypes;
    int mainGroup = 0;
    int scaleType = 0;
    int range = 0;
    int ticks = 0;
    int scaleGroup = 0;
    int number = 0;
    int channel = 0;
    int position = 0;
    int lineGroup = 0;
    int lineValue = 0;
    int lineStyle = 0;
    int lineColour = 0;
};

struct ScaleGroupRules {
    // The channels an auxiliary scale can follow, in list order.
    std::vector<int> channels;
    std::function<void(int channel)> setChannel;
    // A typed tick count; false when it was refused, and the edit shows the
    // record again.
    std::function<bool(int count, bool main)> takeTicks;
    // A percentage scale has no range of its own where this is set.
    bool percentHasNoRange = false;
};

class CScaleGroups : public QObject {
public:
    // The groups are made children of `owner`, which lays them out.
    CScaleGroups(ViewDefaultsEditor& editor, const ScaleGroupCaptions& captions, ScaleGroupRules rules, QWidget* owner);

    QGroupBox* MainGroup() const { return mainGroup_; }
    QGroupBox* ScaleGroup() const { return scaleGroup_; }
    QGroupBox* LineGroup() const { return lineGroup_; }
    QLineEdit* MainTicks() const { return mainTicks_; }
    QLineEdit* ScaleTicks() const { return scaleTicks_; }
    // The colour button of the line shown.
    int32_t LineColour() const;
    // Shows the editor's record.
    void Refresh();

private:
    void TakeTicks(QLineEdit* edit, bool main);

    ViewDefaultsEditor& editor_;
    ScaleGroupRules rules_;
    QGroupBox* mainGroup_;
    QGroupBox* scaleGroup_;
    QGroupBox* lineGroup_;
    QComboBox* mainType_;
    CNumEdit* mainLow_;
    CNumEdit* mainHigh_;
    QComboBox* mainTickMode_;
    QLineEdit* mainTicks_;
    QComboBox* scaleNumber_;
    QCheckBox* scaleEnabled_;
    QComboBox* scaleChannel_;
    QComboBox* scalePosition_;
    CNumEdit* scaleLow_;
    CNumEdit* scaleHigh_;
    QComboBox* scaleTickMode_;
    QLineEdit* scaleTicks_;
    QComboBox* lineNumber_;
    QCheckBox* lineShown_;
    CNumEdit* lineValue_;
    QComboBox* lineStyle_;
    app_controls::CClrBtn* lineColour_;
};

}  // namespace views::dialogs
