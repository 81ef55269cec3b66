#pragma once

// Connecting the shared connections where the start-up or a maintenance command asks for it.
namespace ConnectSteps {

// ConnectModule::DBConnect, its messages shown one by one; a failed connection ends the
// program. False when the connection failed.
bool DBConnect();

}  // namespace ConnectSteps
