#pragma once
// A page of the settings screen with its own settings: the screen's RESET brings the page shown
// back to its defaults through it.
class SettingsPage {
 public:
  virtual ~SettingsPage() = default;
  /// Saves and shows the defaults of this page's settings.
  virtual void ResetPage() = 0;
};
