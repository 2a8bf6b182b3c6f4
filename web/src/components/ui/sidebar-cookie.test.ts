import { describe, expect, it } from 'vitest'
import { readSidebarCookie, sidebarCookieText } from './sidebar-cookie'

describe('sidebar cookie', () => {
  it.each([
    ['', true],
    ['theme=dark', true],
    ['sidebar_state=false', false],
    ['a=1;  sidebar_state = true', true],
    ['a=1; sidebar_state=false; sidebar_state=true', false],
    ['my_sidebar_state=false', true],
  ])('%j starts open: %s', (cookies, open) => {
    expect(readSidebarCookie(cookies)).toBe(open)
  })

  it('is written for seven days on the whole site', () => {
    expect(sidebarCookieText(false)).toBe('sidebar_state=false; path=/; max-age=604800')
  })
})
