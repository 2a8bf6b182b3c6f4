import type { avatar as en } from '@/locales/en/avatar'
import type { Texts } from '@/locales/texts'

export const avatar = {
  upload: "Téléverser l'avatar",
  clickToSelect: 'Cliquez pour choisir une image',
  formatHint: 'JPG, PNG, GIF ou WebP. 5 Mo maximum.',
  preview: "Aperçu de l'avatar",
  changeImage: "Changer d'image",
  zoom: 'Zoom',
  invalidFileType: 'Type de fichier non valide',
  selectImageFile: 'Veuillez choisir une image (JPG, PNG, GIF ou WebP)',
  fileTooLarge: 'Fichier trop volumineux',
  selectSmallerImage: 'Veuillez choisir une image de moins de 5 Mo',
  cropFailed: "Échec du recadrage de l'image",
  uploadFailed: "Échec du téléversement de l'avatar",
  updateFailed: 'Échec de la mise à jour du profil',
  uploadSuccess: 'Avatar téléversé',
  oldPictureNotRemoved: "Votre nouvelle photo est enregistrée, mais l'ancienne n'a pas pu être supprimée",
} satisfies Texts<typeof en>
