// Where the dialog panes send the command ids their controls produce.
//
// By default a command goes to the dispatcher (processCommand); tests put
// a recorder in its place to see which ids a press, drag or release sent,
// without running what the ids do.
#pragma once

using UICommandSink = void (*)(int id, void* context);

// Sends the id to the current sink.
void sendUICommand(int id);
// Installs a sink (null restores the dispatcher) and returns the old one.
UICommandSink setUICommandSink(UICommandSink sink, void* context, void** previousContext = nullptr);

// A slider's command with its value (the dispatcher gets a pointer to it).
// A sink sees the id; the value stays readable through lastUICommandValue.
void sendUICommandValue(int id, float value);
float lastUICommandValue();
