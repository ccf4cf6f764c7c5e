#pragma once
// The three dialogs of the math page without widgets: the section table (C, E
// or K), the gas composition and the oil property table. Each works on a
// private copy of the channel's block and writes it back only on OK.
#include <span>
#include <vector>

#include "math_block.h"
#include "math_page.h"
#include "record_copy.h"
#include "table_logic.h"

namespace k04::math {

class SectionDialog final : public cfg::TableLogic<SectionDialog, cfg::IDialogLogic> {
public:
    SectionDialog(std::span<std::uint8_t> block, SectionKind kind, const cfg::TextTable& texts,
                  const numedit::NumEditForm& form);
    static MathDialog Make(std::span<std::uint8_t> block, SectionKind kind, const cfg::TextTable& texts,
                           const numedit::NumEditForm& form);

    cfg::PageView View() const override;
    cfg::Outcome Edit(int id, std::string_view text) override;
    cfg::Outcome Accept() override;

    int RowCount() const { return table_.rows; }
    // The count the dialog writes on OK; it changes only through the combo.
    int Count() const { return count_; }
    cfg::Outcome SetCount(int position);

    static std::vector<cfg::Control<SectionDialog>> RowsOf(const SectionTable& table);

protected:
    std::span<std::uint8_t> Record(int) const override { return copy_.bytes(); }
    void Changed(int) override {}
    void Show(cfg::PageView& view) const override;

private:
    int Position() const { return count_ > 0 ? count_ - 1 : 0; }
    bool Takes(int id) const;

    mutable cfg::RecordCopy copy_;
    SectionKind kind_;
    const SectionTable& table_;
    int count_;
};

class GasDialog final : public cfg::TableLogic<GasDialog, cfg::IDialogLogic> {
public:
    GasDialog(std::span<std::uint8_t> block, const cfg::TextTable& texts, const numedit::NumEditForm& form);
    static MathDialog Make(std::span<std::uint8_t> block, const cfg::TextTable& texts,
                           const numedit::NumEditForm& form);

    cfg::Outcome Accept() override;
    // The shares' total in percent, each share by its own decimals.
    double Sum() const;

    static std::vector<cfg::Control<GasDialog>> RowsOf(cfg::PluginLanguage language);

protected:
    std::span<std::uint8_t> Record(int) const override { return copy_.bytes(); }
    void Changed(int) override {}
    void Show(cfg::PageView& view) const override;

private:
    int SumLabel() const;

    mutable cfg::RecordCopy copy_;
};

class OilDialog final : public cfg::TableLogic<OilDialog, cfg::IDialogLogic> {
public:
    OilDialog(std::span<std::uint8_t> block, const cfg::TextTable& texts, const numedit::NumEditForm& form);
    static MathDialog Make(std::span<std::uint8_t> block, const cfg::TextTable& texts,
                           const numedit::NumEditForm& form);

    cfg::Outcome Accept() override;

    static std::vector<cfg::Control<OilDialog>> RowsOf();

protected:
    std::span<std::uint8_t> Record(int) const override { return copy_.bytes(); }
    void Changed(int) override {}

private:
    mutable cfg::RecordCopy copy_;
};

}  // namespace k04::math
