import { describe, expect, it } from 'vitest'
import { textDirection } from './text-direction'

describe('direction of a user-written text', () => {
  it.each([
    ['', 'ltr'],
    ['   \n', 'ltr'],
    ['Hello', 'ltr'],
    ['مرحبا', 'rtl'],
    ['שלום', 'rtl'],
    ['مرحبا Tarmelo', 'ltr'],
    ['مرحبا بكم في Tarmelo', 'rtl'],
    ['ab سل', 'ltr'],
    ['123 !? 456', 'ltr'],
    // The signs beside the Latin letters in ASCII count for neither script.
    ['@[`{ ش', 'rtl'],
    ['AZaz شششش', 'ltr'],
    ['AZaz ششششش', 'rtl'],
    ['12 مرحبا', 'rtl'],
    ['Ελληνικά ש', 'ltr'],
    ['𐡀𐡁𐡂', 'rtl'],
    ['日本語', 'ltr'],
  ])('%j reads %s', (text, direction) => {
    expect(textDirection(text)).toBe(direction)
  })
})
