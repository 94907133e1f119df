#pragma once
// The document window: the framework's MDI child around one editor.

#include "framework/TMDIChild.h"

class mailtoMDIChild : public TMDIChild {
    Q_OBJECT

public:
    mailtoMDIChild(TMDIClient &parent, const std::string &title, QWidget *clientWindow);
    ~mailtoMDIChild() override;
};
