// Field exchange between a dialog's fields and its controls, with the toolkit's validation.
//
// Reading back (saveAndValidate) converts each control's text into its field in the order of
// the calls. The first failure shows the toolkit's message, puts the focus on that control and
// stops the exchange: earlier fields hold their new values, the failing field and the later ones
// keep their old values. Writing out shows every field in its control; doubles in "%.15g",
// floats in "%.6g".
#pragma once
#include <string>

#include "platform/core/field_text.h"
#include "platform/ui/ui.h"

namespace platform {

class DataExchange {
 public:
  DataExchange(Ui& ui, bool saveAndValidate) : ui_(ui), save_(saveAndValidate) {}
  bool Ok() const { return ok_; }
  bool Saving() const { return save_; }

  void Text(int id, std::string& field, int maxChars = -1);
  void Double(int id, double& field);
  void Double(int id, double& field, double low, double high);
  void Float(int id, float& field);
  void Float(int id, float& field, float low, float high);
  void Int(int id, int& field);
  void Int(int id, int& field, int low, int high);
  void Unsigned(int id, unsigned& field, unsigned low, unsigned high);
  // Check boxes and radio buttons: 1 when checked.
  void Check(int id, int& field);

 private:
  void Fail(int id, const std::string& message);
  Ui& ui_;
  bool save_;
  bool ok_ = true;
};

}  // namespace platform
