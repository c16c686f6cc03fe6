#pragma once

#include <QUndoCommand>
#include <functional>
#include <string>
#include <utility>

#include "bill_of_materials/vat.h"

// What the bill's totals and header depend on besides its rows.
struct BillTerms {
  VatSettings vat;
  std::string supplier;
  std::string customer;

  friend bool operator==(const BillTerms& a, const BillTerms& b) {
    return a.vat == b.vat && a.supplier == b.supplier && a.customer == b.customer;
  }
};

// An undoable change of the tax or the parties. Steps of the rate typed or spun one after
// another are one change, undone at once.
class TermsCommand : public QUndoCommand {
 public:
  using Apply = std::function<void(const BillTerms&)>;

  TermsCommand(const QString& text, BillTerms before, BillTerms after, Apply apply)
      : QUndoCommand(text),
        before_(std::move(before)),
        after_(std::move(after)),
        apply_(std::move(apply)) {}

  void redo() override { apply_(after_); }
  void undo() override { apply_(before_); }
  int id() const override { return 0x7e4d5; }
  bool mergeWith(const QUndoCommand* other) override {
    const auto* next = static_cast<const TermsCommand*>(other);
    // Only steps of the rate merge: the mode or a party changed is a step of its own.
    if (!RateOnly() || !next->RateOnly()) return false;
    after_ = next->after_;
    return true;
  }

 private:
  bool RateOnly() const {
    return before_.supplier == after_.supplier && before_.customer == after_.customer &&
           before_.vat.pricesIncludeVat == after_.vat.pricesIncludeVat;
  }

  BillTerms before_;
  BillTerms after_;
  Apply apply_;
};
