#pragma once

// What the tags of the main window's controls mean (see widgets/control_tag.h).

namespace vepe {

// btFix1: the control panel's height is pinned.
enum class PinTag { Released = 0, Pinned = 1 };
// PodDec, PodInc, OperInc, OperDec.
enum class StepKeyTag { PodDown = 0, PodUp = 1, OperUp = 2, OperDown = 3 };
// ButVE, ButPE: the pump mode the console shows (ConsoleState::PumpMode).
enum class PumpModeTag { VE = 0, PE = 1 };
// ButAuto, ButManual.
enum class ControlModeTag { Automatic = 0, Manual = 1 };
// ButHDK, ButEDC: the sensor type (ConsoleState::SensorType).
enum class SensorTag { Inductive = 0, Resistive = 1 };
// ButSoundOff, ButSoundOn (ConsoleState::SoundOn).
enum class SoundTag { Off = 0, On = 1 };
// SetLang1, SetLang2.
enum class LanguageTag { Russian = 0, English = 1 };

} // namespace vepe
