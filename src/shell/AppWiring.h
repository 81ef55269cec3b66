#pragma once

// Plugs every part of the program into the start-up sequence and the menu.
void wireApplication();
