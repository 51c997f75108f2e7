#!/usr/bin/env python3
# An independent mt19937_64 and the same range mappings as engine/core/Random.cpp: it derives the
# draws committed in engine/core/Services_test.cpp (python3 tools/random_reference.py).
class MT64:
    def __init__(self, seed):
        self.mt=[0]*312; self.idx=312
        self.mt[0]=seed & 0xFFFFFFFFFFFFFFFF
        for i in range(1,312):
            self.mt[i]=(6364136223846793005*(self.mt[i-1]^(self.mt[i-1]>>62))+i)&0xFFFFFFFFFFFFFFFF
    def gen(self):
        if self.idx>=312:
            for i in range(312):
                x=(self.mt[i]&0xFFFFFFFF80000000)|(self.mt[(i+1)%312]&0x7FFFFFFF)
                xa=x>>1
                if x&1: xa^=0xB5026F5AA96619E9
                self.mt[i]=self.mt[(i+156)%312]^xa
            self.idx=0
        y=self.mt[self.idx]; self.idx+=1
        y^=(y>>29)&0x5555555555555555
        y^=(y<<17)&0x71D67FFFEDA60000
        y^=(y<<37)&0xFFF7EEE000000000
        y^=y>>43
        return y&0xFFFFFFFFFFFFFFFF
M=2**64-1
def below(g,n):
    if n<=1: return 0
    limit=M-M%n
    while True:
        x=g.gen()
        if x<limit: return x%n
def rint(g,a,b):
    if a==b: return a
    span=b-a; k=below(g,abs(span))
    return a+k if span>0 else a-k
import struct
def f32(x): return struct.unpack('f',struct.pack('f',x))[0]
def rfloat(g,a,b):
    a=f32(a); b=f32(b)
    if a==b: return a
    t=below(g,2**24+1)/2**24
    return f32(a+(b-a)*t)
g=MT64(5489)
print("first raw (standard check 14514284786278117030):", g.gen())
g=MT64(20261224)
print("ints", [rint(g,0,100) for _ in range(8)])
print("down", [rint(g,5,2) for _ in range(8)])
print("floats", ["%.9g"%rfloat(g,-2.5,2.5) for _ in range(4)])
print("swapped", ["%.9g"%rfloat(g,1.0,0.0) for _ in range(4)])
