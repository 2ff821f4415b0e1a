#pragma once

// Registers the classes the application makes by name: its delegate and the
// screens of the main storyboard. Called once before launch; calling it again
// changes nothing.
void registerAppClasses();
