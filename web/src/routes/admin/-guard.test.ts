import { describe, expect, it } from 'vitest'
import { redirectTarget } from '@/test/redirect-target'
import { redirectAdminIndex } from './-guard'

describe('admin guard', () => {
  it.each([
    ['/admin', { to: '/admin/analytics', params: undefined }],
    ['/admin/', { to: '/admin/analytics', params: undefined }],
    ['/admin/users', null],
    ['/admin/analytics', null],
  ])('admin index %s', async (path, expected) => {
    expect(await redirectTarget(() => redirectAdminIndex(path))).toEqual(expected)
  })
})
