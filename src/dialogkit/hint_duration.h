#pragma once

// The display time of the controls' hints (tool tips), from the setting Hintdauer. 2500 is
// the platform's own behaviour and leaves it alone, as does a value below 1; any other value
// applies to every widget of the application that has not chosen a time of its own.
void ApplyHintDuration(int milliseconds);
