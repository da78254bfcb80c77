// The binary arithmetic coder of the QM kind, with one probability state for every decision of a scan. Files
// that name arithmetic coding are refused before any scan is read, and the encoders always write Huffman
// coding, so no request reaches it; it is kept so that every coding step has its second branch.
#pragma once

#include "dct.h"
#include "file_buffer.h"
#include "marker_codes.h"

#include <vector>

namespace jpeg {

class ArithmeticEncoder {
public:
    explicit ArithmeticEncoder(FileBuffer& out) : out_(out) { Reset(); }
    // State 0, MPS 0, registers empty: at the start of a scan and after each restart.
    void Reset();
    bool Encode(int decision);
    // A DC difference: zero decision, sign, magnitude class in unary, then the bits below its top bit.
    bool Difference(int d);
    // Coefficients 1..63 of a zigzag block.
    bool Ac(const Block& zigzag);
    // Ends the interval: the final bits, then trailing zero bytes are dropped.
    bool Flush();

private:
    bool ByteOut();
    bool Emit(BYTE b);
    bool WriteBytes(size_t count);
    bool Renormalize();
    FileBuffer& out_;
    DWORD a_ = 0, c_ = 0;
    int ct_ = 0;
    long stacked_ = 0; // 0xFF bytes held back until a carry is known
    int state_ = 0, mps_ = 0;
    std::vector<BYTE> bytes_; // the interval's bytes not yet written, unstuffed
};

class ArithmeticDecoder {
public:
    explicit ArithmeticDecoder(FileBuffer& in) : in_(in) {}
    // Two bytes into the code register, state 0, MPS 0.
    void Reset();
    int Decode();
    int Difference();
    void Ac(Block& zigzag);
    bool MarkerHit() const { return marker_; }

private:
    void ByteIn();
    void Renormalize();
    FileBuffer& in_;
    DWORD a_ = 0, c_ = 0;
    int ct_ = 0;
    int state_ = 0, mps_ = 0;
    bool marker_ = false;
};

} // namespace jpeg
