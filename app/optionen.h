#pragma once
// Settings object; filled in once the connection object exists.
class Toptionen
{
};
