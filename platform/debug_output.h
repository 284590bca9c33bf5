#pragma once
// Text for an attached debugger; standard error here.

void OutputDebugStringA(const char* text);

struct DebugOutputService {
    virtual ~DebugOutputService() = default;
    virtual void OutputDebugStringA(const char* text) = 0;
};

DebugOutputService& CurrentDebugOutputService();
void SetDebugOutputService(DebugOutputService* service);
