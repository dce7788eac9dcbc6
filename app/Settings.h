#pragma once
// Where the settings file lives.

#include <string>

// "Zanfor.ini" in the executable's folder, named relative to it (the caller has made it the
// current directory), when that file is there (also when it is read only: the user's settings
// are then read and never written) or can be created there. Otherwise (an installed program in
// a folder the user cannot write) the full path of "Zanfor.ini" in the user's configuration
// folder, $XDG_CONFIG_HOME/zanfor or else ~/.config/zanfor, which is created when missing, by
// the same rule; so the settings are never silently lost. When neither will do, the executable's
// folder is answered: the settings then keep their defaults and nothing is written.
std::string SettingsFileLocation(const std::string& exeFolder);

// The user's configuration folder for the program, with a trailing "/"; empty when neither
// $XDG_CONFIG_HOME nor $HOME gives one.
std::string UserSettingsFolder();
