#pragma once

// Start-up, after the configuration and the paths are loaded: creates the translator window,
// applies the configured language, reads the message window's settings, applies the hints'
// display time (Hintdauer) and lets the frame library show its notices (file functions)
// through ShowNotice.
void StartDialogKit();
// Program end: writes back the language file, frees the translator and the message window and
// takes the notice function and the hints' display time back.
void EndDialogKit();
