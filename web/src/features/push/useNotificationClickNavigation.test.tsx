import { renderHook } from '@testing-library/react'
import { beforeEach, describe, expect, it, vi } from 'vitest'
import { useNotificationClickNavigation } from './useNotificationClickNavigation'

const navigate = vi.fn()
vi.mock('@tanstack/react-router', () => ({ useNavigate: () => navigate }))

const raise = (detail: unknown) => window.dispatchEvent(new CustomEvent('sw-notification-click', { detail }))

beforeEach(() => {
  navigate.mockReset()
  vi.spyOn(console, 'warn').mockImplementation(() => {})
})

describe('useNotificationClickNavigation', () => {
  it('opens the path of a clicked notification', () => {
    renderHook(() => useNotificationClickNavigation())
    raise({ type: 'NOTIFICATION_CLICK', url: '/team/channels/c%2F1', data: {} })
    expect(navigate).toHaveBeenCalledWith({ href: '/team/channels/c%2F1' })
  })

  it.each([
    ['another origin', { type: 'NOTIFICATION_CLICK', url: 'https://evil.example/x', data: {} }],
    ['a protocol-relative address', { type: 'NOTIFICATION_CLICK', url: '//evil.example/x', data: {} }],
    ['a script address', { type: 'NOTIFICATION_CLICK', url: 'javascript:alert(1)', data: {} }],
    ['no address', { type: 'NOTIFICATION_CLICK', data: {} }],
    ['another message', { type: 'SKIP_WAITING', url: '/team' }],
  ])('ignores %s', (_name, detail) => {
    renderHook(() => useNotificationClickNavigation())
    raise(detail)
    expect(navigate).not.toHaveBeenCalled()
  })
})
