#pragma once

#include <functional>
#include <utility>

#include "form_logic/form_model.h"

// Lets a bound widget follow every change of its model field for as long as the widget lives.
class ModelSubscription {
 public:
  ModelSubscription(TControl& field, std::function<void()> follow) : field_(field) {
    field_.OnModelUpdate = std::move(follow);
  }
  ~ModelSubscription() { field_.OnModelUpdate = nullptr; }
  ModelSubscription(const ModelSubscription&) = delete;
  ModelSubscription& operator=(const ModelSubscription&) = delete;

 private:
  TControl& field_;
};
